#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace trelvix {

// How one axis of a stretching copy maps destination coordinates to source coordinates.
// Only destination coordinates inside the destination bitmap and with at least one source
// pixel inside the source bitmap are mapped; they form the range [Begin, End).
struct AxisMap {
    enum Kind {
        Identity,  // source = destination + Offset, one pixel each
        Mirror,    // source = Offset - destination, one pixel each
        Single,    // one source pixel each: Lo[i]
        Span,      // source span [Lo[i], Hi[i]) each, combined by AND
    };

    std::int32_t Begin = 0;
    std::int32_t End = 0;
    Kind Mapping = Identity;
    std::int64_t Offset = 0;
    std::int32_t MaxSpan = 1;  // the longest source span
    std::vector<std::int32_t> Lo;  // indexed by destination - Begin
    std::vector<std::int32_t> Hi;

    bool Empty() const { return Begin >= End; }
    std::int32_t Count() const { return End - Begin; }
    std::int32_t SpanBegin(std::int32_t dst) const
    {
        if (Mapping == Identity)
            return static_cast<std::int32_t>(dst + Offset);
        if (Mapping == Mirror)
            return static_cast<std::int32_t>(Offset - dst);
        return Lo[dst - Begin];
    }
    std::int32_t SpanEnd(std::int32_t dst) const
    {
        return Mapping == Span ? Hi[dst - Begin] : SpanBegin(dst) + 1;
    }
    // The source pixels that the mapped destinations read, [first, last): spans move
    // monotonically, so the two ends of the range hold the extremes. Not for an empty map.
    std::int32_t SourceFirst() const { return std::min(SpanBegin(Begin), SpanBegin(End - 1)); }
    std::int32_t SourceLast() const { return std::max(SpanEnd(Begin), SpanEnd(End - 1)); }
};

// Maps the destination edges (d1, d2) onto the source edges (s1, s2) for a destination
// extent of `dstSize` and a source extent of `srcSize` pixels.
// The edges may lie anywhere in the 64-bit range that 32-bit values and their sums reach.
AxisMap MapAxis(std::int64_t d1, std::int64_t d2, std::int64_t s1, std::int64_t s2,
                std::int32_t dstSize, std::int32_t srcSize);

} // namespace trelvix
