#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/Portability.h"

namespace trelvix {

// The stretching rule of one axis, walked from destination pixel to destination pixel: pixel
// i of a destination extent d takes the source span [a_i, max(a_(i+1), a_i + 1)) of a source
// extent s, where a_i = i*s div d. Enlarging repeats source pixels, shrinking takes every
// pixel of a span. Both extents lie below 2^63. The walk divides once to start and never
// after: a_(i+1) = a_i + Whole, one more where the remainder of i*s by d passes d again. The
// canvas's stretching copy and its line stretch both walk it.
struct TSpanWalk {
    std::uint64_t Whole = 0, Part = 0, Extent;  // s = Whole*d + Part; Extent = d
    std::uint64_t A = 0, Rest = 0;              // a_i and i*s mod d

    TSpanWalk(std::uint64_t s, std::uint64_t d, std::uint64_t i) : Extent(d)
    {
        // Divisions of the narrowest width the values allow: a 64-bit one costs several times
        // a 32-bit one, a 128-bit one more still.
        constexpr std::uint64_t Narrow = UINT32_MAX;
        if (s <= Narrow && d <= Narrow) {
            Whole = static_cast<std::uint32_t>(s) / static_cast<std::uint32_t>(d);
            Part = static_cast<std::uint32_t>(s) % static_cast<std::uint32_t>(d);
        } else {
            Whole = s / d;
            Part = s % d;
        }
        if (i == 0)
            return;
        if (i <= Narrow && s <= Narrow) {
            A = i * s / d;
            Rest = i * s % d;
        } else {
            const TQuotient q = MultiplyDivide(i, s, d);  // a_i <= s: the quotient fits
            A = q.Quotient;
            Rest = q.Remainder;
        }
    }

    // Moves on to pixel i + 1. Returns 1 where a grew by Whole + 1, otherwise 0: for a
    // shrinking axis (Whole >= 1) the span of pixel i then holds one pixel more than Whole.
    // The remainder passes d in no pattern a processor could predict, so there is no branch.
    std::uint64_t Step()
    {
        Rest += Part;
        const std::uint64_t over = Rest >= Extent ? 1 : 0;
        Rest -= Extent & (0 - over);
        A += Whole + over;
        return over;
    }

    // From now on Step moves on two pixels, from i to i + 2: two such walks, one a pixel
    // ahead of the other, give the spans in two chains of additions that run side by side.
    void TakeTwoPixelsAStep()
    {
        const std::uint64_t over = Part >= Extent - Part ? 1 : 0;  // 2 * Part >= d, without overflow
        Whole = 2 * Whole + over;
        Part = Part - (Extent & (0 - over)) + Part;
    }
};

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

// The pixels of a width x height bitmap outside the destination pixels of a copy whose axes
// map as `xs` and `ys` ([xs.Begin, xs.End) x [ys.Begin, ys.End)), in one colour: a target kept
// as one colour gets it only where the copy leaves it.
void FillAround(std::uint32_t* bits, std::int32_t width, std::int32_t height, const AxisMap& xs, const AxisMap& ys,
                std::uint32_t colour);

} // namespace trelvix
