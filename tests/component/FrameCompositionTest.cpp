#include <gtest/gtest.h>

#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

TEST(FrameComposition, OperationsOutsideTheTableDrawOnlyTheBackground)
{
    auto picture = test::PictureFromText({"ab", "cd"});
    for (int operation : {-1, EffectCount, 1000}) {
        test::TFrameSetup setup;
        setup.Width = 3;
        setup.Height = 2;
        setup.Operation = operation;
        const auto r = test::RenderFrame(*picture, setup, 5);
        EXPECT_EQ(r.Text(), (Rows{"...", "..."}));
        EXPECT_FALSE(r.Finished);
    }
}

TEST(FrameComposition, ControlPixelsOutsideASmallerFrameShowTheBackground)
{
    TBitmap surface;
    surface.SetSize(3, 2);
    surface.Canvas().Brush.Color = static_cast<TColor>(test::Ink('x'));
    surface.Canvas().FillRect(Rect(0, 0, 3, 2));  // stale pixels of an earlier frame
    auto frame = test::PictureFromText({"ab"});
    PresentFrame(surface, *frame, 3, 2, static_cast<TColor>(test::Ink('.')));
    EXPECT_EQ(test::TextOf(surface), (Rows{"ab.", "..."}));
}

TEST(FrameComposition, AFrameOfTheControlsSizeIsShownAsItIs)
{
    TBitmap surface;
    auto frame = test::PictureFromText({"ab", "cd"});
    PresentFrame(surface, *frame, 2, 2, clBlack);
    EXPECT_EQ(test::TextOf(surface), (Rows{"ab", "cd"}));
}

TEST(EffectTable, ListsEveryOperationOnceInOrder)
{
    for (int i = 0; i < EffectCount; ++i) {
        const TEffectInfo* effect = FindEffect(i);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Operation, i);
        EXPECT_EQ(FindEffectByName(effect->Name), effect);
        EXPECT_NE(effect->Forward, nullptr);
        EXPECT_NE(effect->Reverse, nullptr);
    }
    EXPECT_EQ(FindEffectByName("checkerblinds")->Operation, aoCheckerBlinds);
    EXPECT_EQ(FindEffectByName("MONOSLIDER")->Operation, aoMonoSlider);
    EXPECT_EQ(FindEffectByName("Slide"), nullptr);
    EXPECT_EQ(FindEffect(-1), nullptr);
    EXPECT_EQ(FindEffect(EffectCount), nullptr);
}

TEST(Presets, TheDemonstrationListHoldsEveryEffectOnce)
{
    std::vector<int> seen(EffectCount, 0);
    for (TAnimationOperation operation : EffectListOrder)
        ++seen[operation];
    EXPECT_EQ(seen, std::vector<int>(EffectCount, 1));
    EXPECT_EQ(EffectListOrder[0], aoMonoSlider);
    EXPECT_EQ(EffectListOrder[15], aoRGB);
    EXPECT_EQ(PresetFor(aoBlinds).Interval, 50u);
    EXPECT_EQ(PresetFor(aoBlinds).Delta, 15);
    EXPECT_FALSE(PresetFor(aoMonoReveal).Delta.has_value());
    EXPECT_TRUE(PresetFor(aoFade).ReverseOnDone);
    EXPECT_EQ(PresetFor(aoRGB).Interval, 1000u);
}

} // namespace
} // namespace trelvix
