#include "platform/graphics/AxisMap.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/graphics/PixelFill.h"

namespace trelvix {

AxisMap MapAxis(std::int64_t d1, std::int64_t d2, std::int64_t s1, std::int64_t s2,
                std::int32_t dstSize, std::int32_t srcSize)
{
    AxisMap map;
    const std::int64_t d0 = std::min(d1, d2);
    const std::int64_t s0 = std::min(s1, s2);
    // Extents fit in 63 bits unsigned (see TSpanWalk).
    const std::uint64_t d = static_cast<std::uint64_t>(std::max(d1, d2)) - static_cast<std::uint64_t>(d0);
    const std::uint64_t s = static_cast<std::uint64_t>(std::max(s1, s2)) - static_cast<std::uint64_t>(s0);
    const bool mirrored = (d2 < d1) != (s2 < s1);
    if (d == 0 || s == 0 || dstSize <= 0 || srcSize <= 0)
        return map;

    std::int64_t begin = std::max<std::int64_t>(d0, 0);
    std::int64_t end = std::min<std::int64_t>(d0 + static_cast<std::int64_t>(d), dstSize);

    if (s == d && !mirrored) {
        // One to one: source = destination + (s0 - d0); keep what lands inside the source.
        const std::int64_t offset = s0 - d0;
        begin = std::max(begin, -offset);
        end = std::min(end, srcSize - offset);
        if (begin < end) {
            map.Begin = static_cast<std::int32_t>(begin);
            map.End = static_cast<std::int32_t>(end);
            map.Offset = offset;
        }
        return map;
    }
    if (begin >= end)
        return map;

    if (s == d) {
        // Mirrored one to one: source = s0 + s - 1 - (destination - d0).
        const std::int64_t offset = s0 + static_cast<std::int64_t>(s) - 1 + d0;
        begin = std::max(begin, offset - (srcSize - 1));
        end = std::min(end, offset + 1);
        if (begin < end) {
            map.Begin = static_cast<std::int32_t>(begin);
            map.End = static_cast<std::int32_t>(end);
            map.Mapping = AxisMap::Mirror;
            map.Offset = offset;
        }
        return map;
    }

    map.Mapping = s <= d ? AxisMap::Single : AxisMap::Span;
    const auto count = static_cast<std::size_t>(end - begin);
    std::vector<std::int32_t>& lo = map.Lo;
    std::vector<std::int32_t>& hi = map.Hi;
    lo.resize(count);
    hi.resize(map.Mapping == AxisMap::Span ? count : 0);
    // The walk, with what it writes and keeps in locals rather than in the map (whose vectors
    // the compiler must assume the stores could change), once for each kind of map.
    // Where every span lies inside the source, as it does for most copies, no span is cut and
    // every destination is valid: the walk then leaves out the clamping and the checks.
    const auto i0 = static_cast<std::uint64_t>(begin - d0);
    TSpanWalk tail(s, d, i0 + count - 1);
    const std::uint64_t tailA = tail.A;
    tail.Step();
    const auto firstA = static_cast<std::int64_t>(TSpanWalk(s, d, i0).A);
    const auto lastB = static_cast<std::int64_t>(std::max(tail.A, tailA + 1));
    const auto extent = static_cast<std::int64_t>(s);
    const bool inside = mirrored ? s0 + extent - lastB >= 0 && s0 + extent - firstA <= srcSize
                                 : s0 + firstA >= 0 && s0 + lastB <= srcSize;
    auto walkSpans = [&](auto mirror, auto spans, auto clamp) {
        std::int32_t* const los = lo.data();
        std::int32_t* const his = hi.data();
        std::int32_t maxSpan = 1;
        std::int64_t first = -1, last = -1;  // valid destination indices, relative to begin
        if constexpr (!clamp) {
            first = 0;
            last = static_cast<std::int64_t>(count) - 1;
        }
        auto take = [&](std::size_t j, std::uint64_t a, std::uint64_t next) {
            const std::uint64_t b = std::max(next, a + 1);
            std::int64_t from, to;
            if constexpr (mirror) {
                from = s0 + static_cast<std::int64_t>(s - b);
                to = s0 + static_cast<std::int64_t>(s - a);
            } else {
                from = s0 + static_cast<std::int64_t>(a);
                to = s0 + static_cast<std::int64_t>(b);
            }
            if constexpr (!clamp) {
                los[j] = static_cast<std::int32_t>(from);
                if constexpr (spans) {
                    his[j] = static_cast<std::int32_t>(to);
                    maxSpan = std::max(maxSpan, static_cast<std::int32_t>(to - from));
                }
                return;
            }
            from = std::max<std::int64_t>(from, 0);
            to = std::min<std::int64_t>(to, srcSize);
            if (from < to) {
                if (first < 0)
                    first = static_cast<std::int64_t>(j);
                last = static_cast<std::int64_t>(j);
                los[j] = static_cast<std::int32_t>(from);
                if constexpr (spans) {
                    his[j] = static_cast<std::int32_t>(to);
                    maxSpan = std::max(maxSpan, static_cast<std::int32_t>(to - from));
                }
            }
        };
        // Two walks, over the even and the odd pixels from the first: a_j, a_(j+1), a_(j+2).
        TSpanWalk even(s, d, i0), odd(s, d, i0 + 1);
        even.TakeTwoPixelsAStep();
        odd.TakeTwoPixelsAStep();
        std::size_t j = 0;
        for (; j + 2 <= count; j += 2) {
            const std::uint64_t a = even.A, next = odd.A;
            even.Step();
            odd.Step();
            take(j, a, next);
            take(j + 1, next, even.A);
        }
        if (j < count)
            take(j, even.A, odd.A);
        map.MaxSpan = maxSpan;
        return std::pair{first, last};
    };
    const bool spans = map.Mapping == AxisMap::Span;
    auto walkClamping = [&](auto mirror, auto spans) {
        return inside ? walkSpans(mirror, spans, std::false_type{}) : walkSpans(mirror, spans, std::true_type{});
    };
    const std::pair<std::int64_t, std::int64_t> valid =
        mirrored ? (spans ? walkClamping(std::true_type{}, std::true_type{}) : walkClamping(std::true_type{}, std::false_type{}))
                 : (spans ? walkClamping(std::false_type{}, std::true_type{})
                          : walkClamping(std::false_type{}, std::false_type{}));
    const std::int64_t first = valid.first, last = valid.second;
    if (first < 0) {
        lo.clear();
        hi.clear();
        return map;
    }
    // Spans move monotonically, so the valid destinations are one contiguous run.
    map.Begin = static_cast<std::int32_t>(begin + first);
    map.End = static_cast<std::int32_t>(begin + last + 1);
    auto keep = [&](std::vector<std::int32_t>& v) {
        if (v.empty())
            return;
        v.erase(v.begin() + last + 1, v.end());
        v.erase(v.begin(), v.begin() + first);
    };
    keep(lo);
    keep(hi);
    return map;
}

void FillAround(std::uint32_t* bits, std::int32_t width, std::int32_t height, const AxisMap& xs, const AxisMap& ys,
                std::uint32_t colour)
{
    const auto w = static_cast<std::size_t>(width);
    FillPixels(bits, static_cast<std::size_t>(ys.Begin) * w, colour);
    for (std::int32_t y = ys.Begin; y < ys.End; ++y) {
        std::uint32_t* row = bits + static_cast<std::size_t>(y) * w;
        FillPixels(row, static_cast<std::size_t>(xs.Begin), colour);
        FillPixels(row + xs.End, static_cast<std::size_t>(width - xs.End), colour);
    }
    FillPixels(bits + static_cast<std::size_t>(ys.End) * w, static_cast<std::size_t>(height - ys.End) * w, colour);
}

} // namespace trelvix
