// The control's paint: background, designer outline, end of an effect, errors.
#include <gtest/gtest.h>

#include <QPixmap>

#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::ReportedErrors;
using test::SetPicture;
using test::TextOf;

TEST(Paint, EmptyPictureShowsThePlainBackgroundAndNeverFinishes)
{
    TTrelvix c;
    c.resize(3, 2);
    c.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    int done = 0;
    c.OnDone = [&](TObject*) { ++done; };
    c.Start();
    for (std::int32_t p : {-1, 0, 1000, INT32_MAX}) {
        c.SetProgress(p);
        c.PaintNow();
        EXPECT_EQ(TextOf(c.Surface()), (Rows{"...", "..."}));
    }
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(c.Active());
    c.Stop();
}

TEST(Paint, EmptyPictureInADesignerShowsADashedOutline)
{
    TTrelvix c;
    c.resize(5, 4);
    c.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    c.SetDesigning(true);
    c.PaintNow();
    Rows expected = {"####.", "#..#.", "####.", "....."};
    for (auto& row : expected)
        for (char& ch : row)
            if (ch == '#')
                ch = '?';  // black is no character of the fixture alphabet
    EXPECT_EQ(TextOf(c.Surface()), expected);
    EXPECT_EQ(c.Surface().ScanLine(0)[0], 0u);
}

TEST(Paint, ADesignerShowsTheFrameOfProgressZero)
{
    TTrelvix c;
    SetPicture(c, {"abc", "def"});
    c.resize(4, 2);
    c.SetDesigning(true);
    c.SetOperation(aoMarquee);
    c.SetModifier(amRight);
    c.PaintNow();
    test::TFrameSetup setup;
    setup.Width = 4;
    setup.Height = 2;
    setup.Modifier = amRight;
    setup.Background = static_cast<TColor>(test::Ink('a'));
    auto picture = test::PictureFromText({"abc", "def"});
    EXPECT_EQ(TextOf(c.Surface()), test::RenderFrame(*picture, setup, 0).Text());
    EXPECT_EQ(c.Progress(), 0);
}

TEST(Paint, TheFinishingPaintShowsTheLastFrameThenStopsAndRaisesOnDone)
{
    TTrelvix c;
    SetPicture(c, {".ab", ".cd"});
    c.resize(3, 2);
    Rows shownInOnDone;
    int done = 0;
    c.OnDone = [&](TObject*) {
        ++done;
        shownInOnDone = TextOf(c.Surface());
        EXPECT_FALSE(c.Active());
    };
    c.Start();
    c.SetProgress(3);
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{".ab", ".cd"}));
    EXPECT_EQ(done, 0);
    c.SetProgress(7);  // past the end, 6
    c.PaintNow();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Progress(), 6);
    EXPECT_EQ(shownInOnDone, (Rows{"...", "..."}));
    // Marquee ends only past its end value, so repainting the stopped control stays quiet.
    c.PaintNow();
    c.PaintNow();
    EXPECT_EQ(done, 1);
}

TEST(Paint, AnErrorInOnDoneIsReportedAfterTheFrameAndTheStop)
{
    ReportedErrors errors;
    TTrelvix c;
    SetPicture(c, {".ab"});
    c.resize(3, 1);
    c.OnDone = [](TObject*) { throw std::runtime_error("handler failed"); };
    c.Start();
    c.SetProgress(100);
    c.PaintNow();
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"..."}));
    EXPECT_EQ(errors.Messages, (std::vector<std::string>{"handler failed"}));
}

TEST(Paint, TheCanvasIsPutOnTheScreenOpaque)
{
    TTrelvix c;
    SetPicture(c, {"ab"});
    c.resize(2, 1);
    c.SetProgress(2);
    const QImage shown = c.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), 0xFF000000u | test::Ink('a'));
    EXPECT_EQ(shown.pixel(1, 0), 0xFF000000u | test::Ink('b'));
}

// A control whose paint fails while told to.
class FailingControl : public TGraphicControl {
public:
    bool Fail = true;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        Canvas().Bitmap().SetSize(1, 1);
        if (Fail)
            throw std::runtime_error("paint failed");
    }
};

TEST(Paint, APaintThatKeepsFailingIsReportedOnceUntilOneSucceeds)
{
    ReportedErrors errors;
    FailingControl c;
    for (int i = 0; i < 5; ++i)
        c.PaintNow();
    EXPECT_EQ(errors.Messages.size(), 1u);
    c.Fail = false;
    c.PaintNow();
    c.Fail = true;
    c.PaintNow();
    c.PaintNow();
    EXPECT_EQ(errors.Messages.size(), 2u);
    EXPECT_EQ(c.Paints, 8);
}

} // namespace
} // namespace trelvix
