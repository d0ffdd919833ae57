#include <gtest/gtest.h>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;

const Rows Small = {"abc", "def"};            // 3 x 2, smaller than the 5 x 3 control
const Rows Large = {"abcd", "efgh", "ijkl"};  // 4 x 3, larger than the 2 x 2 control

using MarqueeCase = test::TFrameCase;

class MarqueeFrames : public ::testing::TestWithParam<MarqueeCase> {};

TEST_P(MarqueeFrames, Draw) { test::ExpectFrame(aoMarquee, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, MarqueeFrames,
    ::testing::Values(
        // Moving left, entering at the right edge: E = BW + CW = 8.
        MarqueeCase{"LeftBeforeFirstTick", Small, 5, 3, amLeft, -1, {".....", ".....", "....."}, -1, false},
        MarqueeCase{"LeftAtZero", Small, 5, 3, amLeft, 0, {".....", ".....", "....."}, 0, false},
        MarqueeCase{"LeftEntering", Small, 5, 3, amLeft, 2, {"...ab", "...de", "....."}, 2, false},
        MarqueeCase{"LeftWholeVisibleTrailingFilled", Small, 5, 3, amLeft, 4, {".abc.", ".def.", "....."}, 4, false},
        MarqueeCase{"LeftLeaving", Small, 5, 3, amLeft, 6, {"bc...", "ef...", "....."}, 6, false},
        MarqueeCase{"LeftAtEnd", Small, 5, 3, amLeft, 8, {".....", ".....", "....."}, 8, false},
        MarqueeCase{"LeftPastEnd", Small, 5, 3, amLeft, 9, {".....", ".....", "....."}, 8, true},
        MarqueeCase{"LeftFarPastEnd", Small, 5, 3, amLeft, INT32_MAX, {".....", ".....", "....."}, 8, true},
        MarqueeCase{"LeftLargePicture", Large, 2, 2, amLeft, 3, {"bc", "fg"}, 3, false},
        // Moving right, entering at the left edge.
        MarqueeCase{"RightBeforeFirstTick", Small, 5, 3, amRight, -1, {".....", ".....", "....."}, -1, false},
        MarqueeCase{"RightEntering", Small, 5, 3, amRight, 2, {"bc...", "ef...", "....."}, 2, false},
        MarqueeCase{"RightWhole", Small, 5, 3, amRight, 4, {".abc.", ".def.", "....."}, 4, false},
        MarqueeCase{"RightLeaving", Small, 5, 3, amRight, 7, {"....a", "....d", "....."}, 7, false},
        MarqueeCase{"RightPastEnd", Small, 5, 3, amRight, 9, {".....", ".....", "....."}, 8, true},
        MarqueeCase{"RightLargePicture", Large, 2, 2, amRight, 3, {"bc", "fg"}, 3, false},
        // Moving up, entering at the bottom edge: E = BH + CH = 5; only BW = 3 columns travel.
        MarqueeCase{"UpEntering", Small, 5, 3, amUp, 1, {".....", ".....", "abc.."}, 1, false},
        MarqueeCase{"UpWholeTrailingFilled", Small, 5, 3, amUp, 3, {"abc..", "def..", "....."}, 3, false},
        MarqueeCase{"UpLeaving", Small, 5, 3, amUp, 4, {"def..", ".....", "....."}, 4, false},
        MarqueeCase{"UpAtEnd", Small, 5, 3, amUp, 5, {".....", ".....", "....."}, 5, false},
        MarqueeCase{"UpPastEnd", Small, 5, 3, amUp, 6, {".....", ".....", "....."}, 5, true},
        MarqueeCase{"UpLargePicture", Large, 2, 2, amUp, 3, {"ef", "ij"}, 3, false},
        // Moving down, entering at the top edge.
        MarqueeCase{"DownEntering", Small, 5, 3, amDown, 1, {"def..", ".....", "....."}, 1, false},
        MarqueeCase{"DownLeaving", Small, 5, 3, amDown, 4, {".....", ".....", "abc.."}, 4, false},
        MarqueeCase{"DownPastEnd", Small, 5, 3, amDown, 6, {".....", ".....", "....."}, 5, true},
        MarqueeCase{"DownLargePicture", Large, 2, 2, amDown, 2, {"ef", "ij"}, 2, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Reverse plays the opposite direction: (Modifier, Reverse = True) draws as the opposite
// modifier with Reverse = False, at every progress.
TEST(Marquee, ReverseIsTheOppositeDirection)
{
    const std::pair<TAnimationModifier, TAnimationModifier> pairs[] = {
        {amLeft, amRight}, {amRight, amLeft}, {amUp, amDown}, {amDown, amUp}};
    for (const auto& picture : {PictureFromText(Small), PictureFromText(Large)})
        for (auto [modifier, opposite] : pairs)
            for (std::int32_t p = -1; p <= 10; ++p) {
                TFrameSetup reversed;
                reversed.Width = 5;
                reversed.Height = 3;
                reversed.Modifier = modifier;
                reversed.Reverse = true;
                TFrameSetup forward = reversed;
                forward.Modifier = opposite;
                forward.Reverse = false;
                const auto a = RenderFrame(*picture, reversed, p);
                const auto b = RenderFrame(*picture, forward, p);
                EXPECT_EQ(a.Text(), b.Text()) << modifier << " at " << p;
                EXPECT_EQ(a.Progress, b.Progress);
                EXPECT_EQ(a.Finished, b.Finished);
            }
}

// From Start (P = -1) with Steps = S, the effect finishes on the first tick at which
// -1 + k * S exceeds E.
TEST(Marquee, FinishesOnTheFirstTickPastTheEnd)
{
    auto picture = PictureFromText(Small);  // E = 8 moving left in a 5 x 3 control
    for (auto [steps, ticks] : {std::pair{1, 10}, {5, 2}, {9, 2}, {10, 1}, {4, 3}}) {
        TFrameSetup setup;
        setup.Width = 5;
        setup.Height = 3;
        std::int32_t progress = -1;
        int k = 0;
        while (!RenderFrame(*picture, setup, progress).Finished && k < 100)
            progress += steps, ++k;
        EXPECT_EQ(k, ticks) << "steps " << steps;
    }
}

} // namespace
} // namespace trelvix
