#include <gtest/gtest.h>

#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"
#include "tests/effects/PixelBufferFailure.h"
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

// An effect that raises: once it has changed the frame the paint stays settled, Progress
// clamped and the end reported, whatever it drew; one that fails before it changed the frame
// leaves Progress as it was and reports no end, so that the next paint tries again. Fade and
// RGB are made to fail writing their pixel buffer into the frame: with the picture of the
// control's size the frame keeps its size, and a write that stores no row leaves the frame as
// composition filled it.
TEST(FrameComposition, AnEffectErrorSettlesThePaintOnlyOnceTheFrameChanged)
{
    using Failure = test::PixelBufferFailure;
    struct Case {
        const char* Name;
        TAnimationOperation Operation;
        Failure::TWhich Which;
        std::int32_t Width, Height;  // the control's; the picture is 2 x 2
        std::int32_t Progress;
        std::int32_t ProgressAfter;
        bool Finished;
    };
    const Case cases[] = {
        {"Fade, nothing written", aoFade, Failure::SetWritesNothing, 2, 2, 300, 300, false},
        {"Fade, one row written", aoFade, Failure::SetFails, 2, 2, 300, 255, true},
        {"Fade, nothing written, frame resized", aoFade, Failure::SetWritesNothing, 3, 3, 300, 255, true},
        {"RGB, nothing written, past the end", aoRGB, Failure::SetWritesNothing, 2, 2, 9, 9, false},
        {"RGB, nothing written, below 0", aoRGB, Failure::SetWritesNothing, 2, 2, -1, -1, false},
        {"RGB, one row written, below 0", aoRGB, Failure::SetFails, 2, 2, -1, 0, false},
        {"RGB, nothing written, frame resized", aoRGB, Failure::SetWritesNothing, 3, 3, 9, 3, true},
    };
    auto picture = test::PictureFromText({"ab", "cd"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TPaintWithError paint;
        {
            Failure failure(c.Which);
            paint = test::PaintCatching(*picture, test::FrameSetup(c.Operation, c.Width, c.Height, amLeft, false),
                                        c.Progress);
        }
        EXPECT_EQ(paint.Message, "Unable to set bitmap.");
        EXPECT_EQ(paint.Frame.Progress, c.ProgressAfter);
        EXPECT_EQ(paint.Frame.Finished, c.Finished);
    }
}

// Composition watches the frame for changes while the effect draws: the frame's own change
// handler still hears every change, the effect's too, and has its place back afterwards.
TEST(FrameComposition, TheFramesChangeHandlerStaysInPlace)
{
    struct TCountedFrame {
        TBitmap Frame;
        int Changes = 0;
        TCountedFrame()
        {
            Frame.OnChange = [this](TObject* sender) {
                EXPECT_EQ(sender, &Frame);
                ++Changes;
            };
        }
    };
    auto picture = test::PictureFromText({"ab", "cd"});
    auto compose = [&](TCountedFrame& counted, int operation) {
        TDrawContext context{counted.Frame, *picture, 2, 2, 1, amLeft, false, clBlack, coRGB, 255};
        ComposeFrame(context, operation, clBlack, false);
    };
    TCountedFrame background, faded;
    compose(background, -1);  // no effect: the background's fill alone
    compose(faded, aoFade);
    EXPECT_GT(faded.Changes, background.Changes);
    const int composed = faded.Changes;
    faded.Frame.Changed();
    EXPECT_EQ(faded.Changes, composed + 1);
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
