// The control's properties, write rules and run control, in both clock modes.
#include <gtest/gtest.h>

#include <QTest>

#include "component/TrelvixThread.h"
#include "platform/gui/Timer.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

using test::SetPicture;

TEST(Control, NewControlState)
{
    // A new control is in timer mode and paused without having been started. Its timer already
    // exists with the default interval but is switched off.
    TTrelvix c;
    EXPECT_EQ(c.Width(), 65);
    EXPECT_EQ(c.Height(), 65);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Progress(), 0);
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_EQ(c.Canvas().Brush.Color, clBtnFace);
    EXPECT_TRUE(c.Bitmap()->Empty());
    EXPECT_EQ(c.Delta(), 10);
    EXPECT_EQ(c.Interval(), 100u);
    EXPECT_EQ(c.Steps(), 1);
    EXPECT_EQ(c.Operation(), aoMarquee);
    EXPECT_EQ(c.Modifier(), amLeft);
    EXPECT_EQ(c.RGBOrder(), coRGB);
    EXPECT_FALSE(c.Reverse());
    EXPECT_FALSE(c.UseThread());
    EXPECT_TRUE(c.IsPaused());
    // This is an ASSERT because the timer is dereferenced below; a null here has to end the test
    // rather than crash it.
    ASSERT_NE(c.Timer(), nullptr);
    EXPECT_EQ(c.Thread(), nullptr);
    EXPECT_FALSE(c.Timer()->Enabled());
    EXPECT_EQ(c.Timer()->Interval(), 100u);
    EXPECT_TRUE(c.testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_EQ(c.About()->Count(), 4);
    EXPECT_EQ(c.About()->Strings(0), "Component: TTrelvix");
    EXPECT_EQ(c.About()->Strings(1), "Version: 3.0.1");
    // rfind with start position 0 can only match at the front, so this checks the prefix and
    // leaves the rest of the line open.
    EXPECT_EQ(c.About()->Strings(2).rfind("Author: ", 0), 0u);
    EXPECT_EQ(c.About()->Strings(3).rfind("E-mail: ", 0), 0u);
}

TEST(Control, PublishedPropertiesAreVisibleToQt)
{
    TTrelvix c;
    const char* names[] = {"About", "Active", "Bitmap", "Backdrop", "Color", "Delta", "Interval",
                           "RGBOrder", "Modifier", "Operation", "Reverse", "UseThread", "Steps"};
    const QMetaObject* meta = c.metaObject();
    // Starting at -1 lets index 0 pass. After that each index must be larger than the one before,
    // so the names have to be declared in this order, though other properties may stand between
    // them.
    int previous = -1;
    for (const char* name : names) {
        const int index = meta->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_GT(index, previous) << name << " is declared out of order";
        previous = index;
    }
    EXPECT_TRUE(c.setProperty("Operation", QVariant::fromValue(aoFade)));
    EXPECT_EQ(c.Operation(), aoFade);
    // The key can be looked up only if the enum is known to Qt's meta-object system; otherwise
    // valueToKey has no name to give and the comparison fails.
    EXPECT_STREQ(meta->property(meta->indexOfProperty("Modifier")).enumerator().valueToKey(amDown), "amDown");
    // Not stored means that a tool which saves the properties, such as a form designer, leaves
    // Active out.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Active")).isStored());
}

TEST(Control, AssigningAboutKeepsTheControlsLines)
{
    TTrelvix c;
    TStringList other;
    other.Add("something else");
    // The assignment is accepted but has no effect: one line is offered and the count stays at
    // four. Only LoadAboutLines replaces the lines.
    c.SetAbout(&other);
    EXPECT_EQ(c.About()->Count(), 4);
    c.LoadAboutLines({"Component: TTrelvix", "Version: 1.0"});  // what a stored form does
    EXPECT_EQ(c.About()->Count(), 2);
}

TEST(Control, PictureSetsTheBackgroundToItsTopLeftPixel)
{
    TTrelvix c;
    SetPicture(c, {"ab", "cd"});
    EXPECT_EQ(c.Canvas().Brush.Color, static_cast<TColor>(test::Ink('a')));
    c.Bitmap()->Canvas().SetPixels(0, 0, static_cast<TColor>(test::Ink('z')));  // a change of the picture itself
    EXPECT_EQ(c.Canvas().Brush.Color, static_cast<TColor>(test::Ink('z')));
    // A null picture empties the control's own bitmap, and the background falls back to its
    // default colour.
    c.SetBitmap(nullptr);
    EXPECT_TRUE(c.Bitmap()->Empty());
    EXPECT_EQ(c.Canvas().Brush.Color, clBtnFace);
}

// Runs every case in timer mode and in thread mode.
class RunControl : public ::testing::TestWithParam<bool> {
protected:
    // The clock has to be chosen here, before a case calls Start, because SetUseThread is ignored
    // while the control is active.
    void SetUp() override { C.SetUseThread(GetParam()); }
    TTrelvix C;
};

TEST_P(RunControl, StartStopPauseResume)
{
    // Inactive: Stop, Pause and Resume change nothing.
    C.Stop();
    C.Pause();
    C.Resume();
    EXPECT_FALSE(C.Active());
    EXPECT_TRUE(C.IsPaused());
    EXPECT_EQ(C.Progress(), 0);

    C.SetActive(true);
    EXPECT_TRUE(C.Active());
    EXPECT_FALSE(C.IsPaused());
    // A start puts Progress one before the first frame, so with Steps at 1 the first tick gives -1
    // + 1 = 0, which is Steps - 1.
    EXPECT_EQ(C.Progress(), -1);
    C.Tick(nullptr);
    // Had this restarted the run, Progress would be back at -1 instead of 0.
    C.SetActive(true);  // a second start changes nothing
    EXPECT_EQ(C.Progress(), C.Steps() - 1);

    C.Pause();
    EXPECT_TRUE(C.Active());
    EXPECT_TRUE(C.IsPaused());
    // Pauses are not counted: the single Resume below undoes both.
    C.Pause();
    C.Resume();
    EXPECT_FALSE(C.IsPaused());

    C.Pause();
    C.SetActive(false);  // stopping a paused control
    EXPECT_FALSE(C.Active());
    EXPECT_TRUE(C.IsPaused());
    EXPECT_EQ(C.Progress(), C.Steps() - 1);  // Progress is kept

    C.Start();  // restarts from the beginning, unpaused
    EXPECT_EQ(C.Progress(), -1);
    EXPECT_FALSE(C.IsPaused());
    C.Stop();
}

TEST_P(RunControl, SettersIgnoredWhileActiveExceptTimingAndDelta)
{
    TBitmap picture;
    // The picture needs a size, otherwise Empty() below could not tell an ignored SetBitmap from
    // one that was taken.
    picture.SetSize(2, 2);
    C.Start();
    C.SetOperation(aoFade);
    C.SetModifier(amUp);
    C.SetReverse(true);
    // The opposite of the current mode, so in both modes this asks for a real change.
    C.SetUseThread(!GetParam());
    C.SetBitmap(&picture);
    C.SetColor(clRed);
    C.SetRGBOrder(coBGR);
    C.SetInterval(7);
    C.SetDelta(3);
    C.SetSteps(4);
    EXPECT_EQ(C.Operation(), aoMarquee);
    EXPECT_EQ(C.Modifier(), amLeft);
    EXPECT_FALSE(C.Reverse());
    EXPECT_EQ(C.UseThread(), GetParam());
    EXPECT_TRUE(C.Bitmap()->Empty());
    EXPECT_EQ(C.Color(), clBlack);
    EXPECT_EQ(C.RGBOrder(), coRGB);
    EXPECT_EQ(C.Interval(), 7u);
    EXPECT_EQ(C.Delta(), 3);
    EXPECT_EQ(C.Steps(), 4);
    // Thread mode has no timer to look at.
    if (!GetParam()) {
        EXPECT_EQ(C.Timer()->Interval(), 7u);
    }
    C.Stop();
    // The same call works once the run is over, which shows that it was refused for being active
    // and not for its value.
    C.SetOperation(aoFade);
    EXPECT_EQ(C.Operation(), aoFade);
}

TEST_P(RunControl, TicksAdvanceProgressWhilePlaying)
{
    C.SetInterval(5);
    C.SetSteps(3);
    C.Start();
    // With Steps at 3 the run goes -1, 2, 5, 8, so this waits for three ticks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return C.Progress() >= 8; }, 5000));
    C.Pause();
    // Events already queued are handled before the value is read, so a tick handed over earlier
    // cannot look like progress made during the pause.
    QCoreApplication::processEvents();
    const std::int32_t paused = C.Progress();
    QTest::qWait(50);
    EXPECT_EQ(C.Progress(), paused);
    C.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return C.Progress() > paused; }, 5000));
    C.Stop();
    QCoreApplication::processEvents();
    const std::int32_t stopped = C.Progress();
    QTest::qWait(50);
    EXPECT_EQ(C.Progress(), stopped);  // a stopped control never advances
    // Progress starts at -1 and grows by 3 a tick, so Progress + 1 stays a multiple of 3: 8 gives
    // 9, 11 gives 12. A partial step would break this.
    EXPECT_EQ((stopped + 1) % 3, 0);
}

TEST_P(RunControl, IntervalZeroNeverTicks)
{
    C.SetInterval(0);
    C.Start();
    QTest::qWait(100);
    EXPECT_EQ(C.Progress(), -1);
    C.SetInterval(5);  // takes effect from the next pause on
    // Reaching 1 from -1 takes two ticks, so the clock must keep going and not just fire once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return C.Progress() >= 1; }, 5000));
    C.Stop();
}

TEST_P(RunControl, IntervalsOf2PowerOf31AndMoreNeverTick)
{
    // 2147483648 is the first value a signed 32-bit integer cannot hold.
    C.SetInterval(0x80000000u);
    C.Start();
    QTest::qWait(50);
    EXPECT_EQ(C.Progress(), -1);
    C.Stop();
}

TEST_P(RunControl, OnDoneHandlerCanRestartTheControl)
{
    SetPicture(C, {"ab"});
    C.resize(2, 1);
    int done = 0;
    C.OnDone = [&](TObject* sender) {
        EXPECT_EQ(sender, &C);
        EXPECT_FALSE(C.Active());  // already stopped when OnDone runs
        ++done;
        C.SetActive(true);
    };
    C.Start();
    C.SetProgress(5);  // past Marquee's end of 4
    // Painting is what notices the end of the run: this call stops the control and runs OnDone
    // before it returns, so no event loop is needed.
    C.PaintNow();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(C.Active());
    // The restart made inside the handler must survive the rest of the paint; Progress is back at
    // -1, not left at 5.
    EXPECT_EQ(C.Progress(), -1);
    C.Stop();
}

INSTANTIATE_TEST_SUITE_P(Clocks, RunControl, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Thread" : "Timer"); });

TEST(Control, SwitchingClocksReplacesExactlyOneTimerOrThread)
{
    TTrelvix c;
    TTimer* firstTimer = c.Timer();
    c.SetUseThread(false);  // same value: nothing changes
    EXPECT_EQ(c.Timer(), firstTimer);

    c.SetUseThread(true);
    EXPECT_EQ(c.Timer(), nullptr);
    TTrelvixThread* thread = c.Thread();
    ASSERT_NE(thread, nullptr);
    // The control is not active, so its new thread waits.
    EXPECT_TRUE(thread->Suspended());
    c.SetUseThread(true);
    EXPECT_EQ(c.Thread(), thread);

    // Set while there is no timer; the one created by the switch back must pick it up.
    c.SetInterval(42);
    c.SetUseThread(false);
    EXPECT_EQ(c.Thread(), nullptr);
    ASSERT_NE(c.Timer(), nullptr);
    EXPECT_FALSE(c.Timer()->Enabled());
    EXPECT_EQ(c.Timer()->Interval(), 42u);
    // Counting the children shows that the first timer did not stay behind beside the new one.
    EXPECT_EQ(c.findChildren<TTimer*>().size(), 1);
    EXPECT_TRUE(TThread::WaitForAll(std::chrono::seconds(5)));  // the old thread has ended
}

TEST(Control, DestroyingInThreadModeEndsTheThread)
{
    // An inactive control leaves a suspended thread to be ended, an active one a thread that is
    // ticking every millisecond.
    for (bool active : {false, true}) {
        auto c = std::make_unique<TTrelvix>();
        c->SetUseThread(true);
        c->SetInterval(1);
        if (active)
            c->Start();
        c.reset();
        EXPECT_TRUE(TThread::WaitForAll(std::chrono::seconds(5))) << active;
        QCoreApplication::processEvents();  // ticks handed over before are dropped
    }
}

TEST(Control, DestroyingInTimerModeFreesTheTimer)
{
    auto c = std::make_unique<TTrelvix>();
    // A QPointer becomes null when its object is destroyed, so it can still be checked after the
    // control is gone.
    QPointer<TTimer> timer = c->Timer();
    c.reset();
    EXPECT_TRUE(timer.isNull());
}

TEST(Control, ProgressWrapsAround)
{
    TTrelvix c;
    c.SetProgress(INT32_MAX);
    c.SetSteps(2);
    // Tick moves Progress even though the control was never started. The sum wraps at 32 bits:
    // 2147483647 + 2 becomes -2147483647, which is INT32_MIN + 1.
    c.Tick(nullptr);
    EXPECT_EQ(c.Progress(), INT32_MIN + 1);
    // Negative steps wrap the other way: -2147483647 - 3 becomes 2147483646, which is INT32_MAX -
    // 1.
    c.SetSteps(-3);
    c.Tick(nullptr);
    EXPECT_EQ(c.Progress(), INT32_MAX - 1);
}

} // namespace
} // namespace trelvix
