#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/PairSpans.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

// The row maps of real shrinking copies by less than half (every span one or two pixels):
// every source width up to a few vectors and two wide ones, every destination width that
// shrinks them so, rightwards, mirrored and cut by the destination's edges. Each code's row
// is the plain loop's; the source row is exactly as long as its pixels, so that reading past
// it would be caught by the sanitizers.
TEST(PairSpans, EveryShrinkingMapIsThePlainLoop)
{
    test::ForEachVectorCode([] {
        std::vector<std::int32_t> widths;
        for (std::int32_t w = 2; w <= 70; ++w)
            widths.push_back(w);
        widths.insert(widths.end(), {446, 1920});
        for (const std::int32_t w : widths) {
            std::vector<std::uint32_t> source(static_cast<std::size_t>(w));
            for (std::size_t i = 0; i < source.size(); ++i)
                source[i] = ~(1u << (i % 32)) ^ static_cast<std::uint32_t>(i * 2654435761u & 0xFF00u);
            const std::int32_t step = w > 100 ? 37 : 1;
            for (std::int32_t d = (w + 1) / 2; d < w; d += step)
                for (const bool mirrored : {false, true})
                    for (const std::int32_t shift : {0, -3, 5}) {
                        const AxisMap xs = MapAxis(shift, shift + d, mirrored ? w : 0, mirrored ? 0 : w, d, w);
                        if (xs.Empty())
                            continue;
                        ASSERT_EQ(xs.Mapping, AxisMap::Span);
                        ASSERT_LE(xs.MaxSpan, 2);
                        const std::int32_t n = xs.Count();
                        std::vector<std::uint32_t> out(static_cast<std::size_t>(n)), expected(out.size());
                        for (std::int32_t i = 0; i < n; ++i)
                            expected[static_cast<std::size_t>(i)] = source[static_cast<std::size_t>(xs.Lo[i])] &
                                                                    source[static_cast<std::size_t>(xs.Hi[i] - 1)];
                        const TPairSpanPlan plan = PlanPairSpans(xs.Lo.data(), xs.Hi.data(), n, w);
                        MapPairSpans(out.data(), source.data(), xs.Lo.data(), xs.Hi.data(), n, w, plan);
                        ASSERT_EQ(out, expected) << "source " << w << ", destination " << d << ", shift " << shift
                                                 << (mirrored ? ", mirrored" : "");
                    }
        }
    });
}

// Span lengths written out, one digit a span (1 or 2; 0 leaves one source pixel out before the
// next span, a gap that no real copy has), from `start` in a source row `width` pixels long.
struct THandMadeRow {
    const char* Name;
    const char* Lengths;
    std::int32_t Start;
    std::int32_t Width;
};

// Rows made by hand rather than by MapAxis: every pattern of four one- and two-pixel spans in
// turn, rows shorter than a vector, rows whose last spans end at the source row's end, a gap
// among the spans. Each code's row is the plain loop's, and the pixels after the row are left
// as they were (the vector code may write a whole vector at a time only within the row).
TEST(PairSpans, HandMadeRowsAreThePlainLoop)
{
    const THandMadeRow rows[] = {
        {"every pattern", "1111222212121122112211212211211211122221", 0, 60},
        {"every pattern, ending at the row's end", "1111222212121122112211212211211211122221", 3, 63},
        {"shorter than a vector", "212", 1, 6},
        {"one pixel", "1", 0, 1},
        {"two pixels in one span", "2", 0, 2},
        {"four spans, the row's end", "2222", 0, 8},
        {"five spans, the row's end", "12121", 0, 7},
        {"a gap", "1102121211212111", 0, 30},
        {"a gap at the start", "0212121121212", 0, 20},
    };
    test::ForEachVectorCode([&] {
        for (const THandMadeRow& row : rows) {
            std::vector<std::int32_t> lo, hi;
            std::int32_t at = row.Start;
            for (const char* c = row.Lengths; *c; ++c) {
                const std::int32_t length = *c - '0';
                if (length == 0) {
                    ++at;
                    continue;
                }
                lo.push_back(at);
                hi.push_back(at + length);
                at += length;
            }
            ASSERT_LE(at, row.Width) << row.Name;
            std::vector<std::uint32_t> source(static_cast<std::size_t>(row.Width));
            for (std::size_t i = 0; i < source.size(); ++i)
                source[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010305u) | (1u << (i % 24));
            const auto n = static_cast<std::int32_t>(lo.size());
            constexpr std::uint32_t Untouched = 0x5A5A5A5Au;
            std::vector<std::uint32_t> out(lo.size() + 8, Untouched), expected(out);
            for (std::size_t i = 0; i < lo.size(); ++i)
                expected[i] = source[static_cast<std::size_t>(lo[i])] & source[static_cast<std::size_t>(hi[i] - 1)];
            const TPairSpanPlan plan = PlanPairSpans(lo.data(), hi.data(), n, row.Width);
            MapPairSpans(out.data(), source.data(), lo.data(), hi.data(), n, row.Width, plan);
            EXPECT_EQ(out, expected) << row.Name;
        }
    });
}

} // namespace
} // namespace trelvix
