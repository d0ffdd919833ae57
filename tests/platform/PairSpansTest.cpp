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
                        MapPairSpans(out.data(), source.data(), xs.Lo.data(), xs.Hi.data(), n, w);
                        ASSERT_EQ(out, expected) << "source " << w << ", destination " << d << ", shift " << shift
                                                 << (mirrored ? ", mirrored" : "");
                    }
        }
    });
}

} // namespace
} // namespace trelvix
