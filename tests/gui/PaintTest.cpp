// The control's paint: background, designer outline, end of an effect, errors.
#include <gtest/gtest.h>

#include <optional>

#include <QBackingStore>
#include <QPixmap>
#include <QTest>

#include "component/effects/EffectTable.h"
#include "tests/effects/PixelBufferFailure.h"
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

// A form designer shows the picture itself, whatever the effect would draw at the Progress of
// a new control (Marquee's frame at 0 shows nothing of it), and never ends anything.
TEST(Paint, ADesignerShowsThePicture)
{
    TTrelvix c;
    SetPicture(c, {"abc", "def"});
    c.resize(4, 2);
    c.SetDesigning(true);
    c.SetOperation(aoMarquee);
    c.SetModifier(amRight);
    int done = 0;
    c.OnDone = [&](TObject*) { ++done; };
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"abca", "defa"}));
    EXPECT_EQ(c.Progress(), 0);
    c.SetOperation(aoFade);
    c.SetProgress(255);  // Fade's end
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"abca", "defa"}));
    EXPECT_EQ(done, 0);
}

// The backdrop shows wherever the effect shows the background: around a frame that the
// effect made the picture's size too. It is a Qt property, and like the picture it cannot
// change while the control plays.
TEST(Paint, TheBackdropShowsBehindTheEffect)
{
    TTrelvix c;
    SetPicture(c, {"abc", "def"});
    c.resize(4, 3);
    const auto backdrop = test::PictureFromText({"WXYZ", "STUV"});
    c.SetBackdrop(backdrop.get());
    c.SetOperation(aoSlider);
    c.SetProgress(0);
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"WXYZ", "STUV", "aaaa"}));
    c.SetOperation(aoFade);  // a frame of the picture's size, 3 x 2
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"WXYZ", "STUV", "aaaa"}));
    c.SetProgress(255);
    c.PaintNow();
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"abcZ", "defV", "aaaa"}));

    const QPixmap stored = c.property("Backdrop").value<QPixmap>();
    EXPECT_EQ(stored.size(), QSize(4, 2));
    c.Start();
    c.SetBackdrop(nullptr);
    EXPECT_FALSE(c.Backdrop()->Empty());
    c.Stop();
    EXPECT_TRUE(c.setProperty("Backdrop", QPixmap()));
    EXPECT_TRUE(c.Backdrop()->Empty());
    EXPECT_TRUE(c.setProperty("Backdrop", stored));
    EXPECT_EQ(c.Backdrop()->Width(), 4);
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

// Effects that end when P reaches their end value report the end again on every repaint of
// the stopped control; those that end only past it, and store the end value, do not.
TEST(Paint, RepaintsAfterTheEndRaiseOnDoneAgainOnlyForNonStrictEffects)
{
    struct Case {
        TAnimationOperation Operation;
        std::int32_t PastEnd;
        int DoneAfterThreeRepaints;
    };
    for (const Case& k : {Case{aoFade, 300, 4}, Case{aoMarquee, 100, 1}, Case{aoSlider, 100, 1}}) {
        TTrelvix c;
        SetPicture(c, {".ab", ".cd"});
        c.resize(3, 2);
        c.SetOperation(k.Operation);
        int done = 0;
        c.OnDone = [&](TObject*) { ++done; };
        c.Start();
        c.SetProgress(k.PastEnd);
        for (int i = 0; i < 4; ++i)
            c.PaintNow();
        EXPECT_EQ(done, k.DoneAfterThreeRepaints) << Effects[k.Operation].Name;
        EXPECT_FALSE(c.Active());
    }
}

// The finishing paint of Fade, whose write of its buffer into the frame fails part of the
// way: the partial frame is still shown, the control still stops and raises OnDone, and then
// the error reaches the application's handler, once while every paint keeps failing.
TEST(Paint, AnEffectErrorStillShowsTheFrameStopsAndRaisesOnDone)
{
    ReportedErrors errors;
    TTrelvix c;
    SetPicture(c, {"ab", "cd"});
    c.resize(2, 2);
    c.SetOperation(aoFade);
    int done = 0;
    c.OnDone = [&](TObject*) { ++done; };
    {
        test::PixelBufferFailure failure(test::PixelBufferFailure::SetFails);
        c.Start();
        c.SetProgress(255);
        c.PaintNow();
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(c.Active());
        // Only the bottom row was written; the top row kept the background of the fresh frame.
        EXPECT_EQ(TextOf(c.Surface()), (Rows{"aa", "cd"}));
        c.PaintNow();
    }
    EXPECT_EQ(errors.Messages, (std::vector<std::string>{"Unable to set bitmap."}));
    c.PaintNow();  // succeeds: the next failure is reported again
    {
        test::PixelBufferFailure failure(test::PixelBufferFailure::GetFails);
        c.Start();
        c.SetProgress(10);
        c.PaintNow();
        EXPECT_TRUE(c.Active());  // a running control keeps its run state
        EXPECT_EQ(TextOf(c.Surface()), (Rows{"aa", "aa"}));
    }
    EXPECT_EQ(errors.Messages.size(), 2u);
    EXPECT_EQ(errors.Messages.back(), "Unable to get bitmap.");
    c.Stop();
}

// The finishing paint of Fade, whose write into the frame stores no row: nothing of the final
// frame was drawn, so the run goes on without OnDone and Progress stays; the error reaches the
// application's handler. The next paint that draws ends the run.
TEST(Paint, AnEffectThatFailsBeforeDrawingLeavesTheRunGoing)
{
    ReportedErrors errors;
    TTrelvix c;
    SetPicture(c, {"ab", "cd"});
    c.resize(2, 2);
    c.SetOperation(aoFade);
    int done = 0;
    c.OnDone = [&](TObject*) { ++done; };
    c.Start();
    c.SetProgress(300);
    {
        test::PixelBufferFailure failure(test::PixelBufferFailure::SetWritesNothing);
        c.PaintNow();
    }
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(c.Progress(), 300);
    EXPECT_EQ(errors.Messages, (std::vector<std::string>{"Unable to set bitmap."}));
    c.PaintNow();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Progress(), 255);
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"ab", "cd"}));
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

// A grab of a widget that holds the control is drawn into a picture with alpha: the control's
// pixels are there, opaque, wherever they are.
TEST(Paint, TheCanvasShowsInAGrabOfItsParent)
{
    QWidget window;
    auto* parent = new QWidget(&window);  // not a window: its grab starts transparent
    parent->resize(6, 4);
    TTrelvix c(parent);
    SetPicture(c, {"ab", "cd"});
    c.setGeometry(3, 1, 2, 2);
    c.SetOperation(aoFade);
    c.SetProgress(255);
    const QImage shown = parent->grab().toImage();
    ASSERT_TRUE(shown.hasAlphaChannel());
    EXPECT_EQ(shown.pixel(3, 1), 0xFF000000u | test::Ink('a'));
    EXPECT_EQ(shown.pixel(4, 1), 0xFF000000u | test::Ink('b'));
    EXPECT_EQ(shown.pixel(3, 2), 0xFF000000u | test::Ink('c'));
    EXPECT_EQ(shown.pixel(4, 2), 0xFF000000u | test::Ink('d'));
}

// What a window shows is what its backing store holds; a paint event draws into it.
Rows ShownText(QWidget& widget)
{
    const auto* shown = dynamic_cast<const QImage*>(widget.window()->backingStore()->paintDevice());
    if (!shown)
        return {"no backing store image"};
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    TBitmap copy;
    copy.SetSize(widget.width(), widget.height());
    for (int y = 0; y < widget.height(); ++y)
        for (int x = 0; x < widget.width(); ++x)
            copy.ScanLine(y)[x] = shown->pixel(at.x() + x, at.y() + y) & 0xFFFFFFu;
    return TextOf(copy);
}

// In a real paint event OnDone runs once the final frame is on the screen, also when the
// effect failed part of the way (its partial frame shows): just after the paint event, so
// that its handler may delete the control.
TEST(Paint, OnDoneSeesTheFinalFrameOnTheScreen)
{
    struct Case {
        const char* Name;
        bool StoreFails;
        Rows Final;
    };
    const Case cases[] = {
        {"finished", false, {"ab", "cd"}},
        {"failed after finishing", true, {"aa", "cd"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        ReportedErrors errors;
        QWidget window;
        window.resize(20, 20);
        TTrelvix c(&window);
        SetPicture(c, {"ab", "cd"});
        c.setGeometry(5, 6, 2, 2);
        c.SetOperation(aoFade);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Rows shownInOnDone;
        c.OnDone = [&](TObject*) { shownInOnDone = ShownText(c); };
        std::optional<test::PixelBufferFailure> failure;
        if (k.StoreFails)
            failure.emplace(test::PixelBufferFailure::SetFails);
        c.Start();
        c.SetProgress(255);
        c.repaint();
        // The paint event stopped the control; OnDone comes once the event is over.
        EXPECT_FALSE(c.Active());
        EXPECT_TRUE(shownInOnDone.empty());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shownInOnDone, k.Final);
        EXPECT_EQ(errors.Messages.size(), k.StoreFails ? 1u : 0u);
    }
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
