// Runs paced by time (Duration and Easing): every effect's run lasts the Duration whatever its
// length, Progress follows the easing curve, and Pause holds the time (tests/threads has both
// frame clocks giving the same Progress for the same ticks). The control reads a clock the tests step, so no test
// sleeps or depends on how fast the machine is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <QEasingCurve>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include "component/TimePacing.h"
#include "component/effects/EffectTable.h"
#include "tests/support/ControlFixture.h"
#include "tests/support/QtMessages.h"
#include "tests/support/TimedRun.h"

namespace trelvix {

void PrintTo(const TEffectInfo& effect, std::ostream* os) { *os << effect.Name; }

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using test::EndNow;
using test::PlaySteppedRun;
using test::SetUpDemoSize;
using test::TPaint;
using test::TSteppedClock;

// What a tick before the end shows for the curve's value v: E × v rounded half to even,
// within -1 and the last value whose paint does not finish the effect.
std::int64_t ShownBeforeEnd(const TEffectEnd& end, qreal v)
{
    const auto shown = static_cast<std::int64_t>(std::nearbyintl(static_cast<long double>(end.Value) * v));
    return std::clamp<std::int64_t>(shown, -1, std::min(end.Value, end.Finishing - 1));
}

class TimedEffect : public ::testing::TestWithParam<TEffectInfo> {
protected:
    void SetUp() override
    {
        SetUpDemoSize(C, GetParam().Operation);
        C.SetClock(Clock.Reader());
        C.SetDuration(1000);
        C.SetInterval(20);
    }
    TSteppedClock Clock;
    TTrelvix C;
};

TEST_P(TimedEffect, LinearRunOfOneSecondAtTwentyMillisecondsHasFiftyPaints)
{
    const TEffectEnd end = EndNow(C);
    const std::vector<TPaint> paints = PlaySteppedRun(C, Clock, 20ms);
    ASSERT_EQ(paints.size(), 50u);
    for (std::size_t i = 0; i + 1 < paints.size(); ++i)
        EXPECT_FALSE(paints[i].Done) << "paint " << i + 1;
    EXPECT_TRUE(paints.back().Done);
    EXPECT_EQ(paints.back().Progress, end.Value);
    EXPECT_EQ(paints[24].Progress, static_cast<std::int64_t>(std::nearbyint(end.Value / 2.0)));
    for (std::size_t i = 1; i < paints.size(); ++i)
        EXPECT_GE(paints[i].Progress, paints[i - 1].Progress) << "paint " << i + 1;
}

TEST_P(TimedEffect, OutBounceFollowsTheCurve)
{
    const QEasingCurve curve(QEasingCurve::OutBounce);
    C.SetEasing(curve);
    const TEffectEnd end = EndNow(C);
    const std::vector<TPaint> paints = PlaySteppedRun(C, Clock, 20ms);
    ASSERT_EQ(paints.size(), 50u);
    for (std::size_t i = 0; i + 1 < paints.size(); ++i) {
        const qreal t = 20.0 * static_cast<qreal>(i + 1) / 1000.0;
        // The paints of RGB and Spiral show 0 for the ticks at -1 (none here: OutBounce
        // starts at 0 and stays above it).
        EXPECT_EQ(paints[i].Progress, ShownBeforeEnd(end, curve.valueForProgress(t))) << "paint " << i + 1;
        EXPECT_FALSE(paints[i].Done);
    }
    EXPECT_TRUE(paints.back().Done);
    EXPECT_EQ(paints.back().Progress, end.Value);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, TimedEffect, ::testing::ValuesIn(Effects),
                         [](const auto& info) { return std::string(info.param.Name); });

// Curves that leave the range from 0 to 1 on the way, and a custom cubic Bézier: the run
// never ends before its time, however far the curve overshoots, and then ends on time.
TEST(TimedRun, CurvesThatOvershootAndCustomBeziers)
{
    QEasingCurve bezier(QEasingCurve::BezierSpline);
    bezier.addCubicBezierSegment(QPointF(0.25, 2), QPointF(0.75, 2), QPointF(1, 1));  // up to 1.625
    for (const QEasingCurve& curve : {QEasingCurve(QEasingCurve::OutBack), QEasingCurve(QEasingCurve::InBack),
                                      QEasingCurve(QEasingCurve::OutElastic), bezier}) {
        SCOPED_TRACE(::testing::Message() << "curve type " << curve.type());
        for (const TAnimationOperation operation : {aoIris, aoSlider}) {  // ends at E and past E
            TSteppedClock clock;
            TTrelvix c;
            SetUpDemoSize(c, operation);
            c.SetClock(clock.Reader());
            c.SetDuration(300);
            c.SetEasing(curve);
            const TEffectEnd end = EndNow(c);
            const std::vector<TPaint> paints = PlaySteppedRun(c, clock, 10ms);
            ASSERT_EQ(paints.size(), 30u);
            bool above = false, below = false;
            for (std::size_t i = 0; i + 1 < paints.size(); ++i) {
                const qreal v = curve.valueForProgress(10.0 * static_cast<qreal>(i + 1) / 300.0);
                above = above || v > 1;
                below = below || v < 0;
                EXPECT_EQ(paints[i].Progress, ShownBeforeEnd(end, v)) << "paint " << i + 1;
                EXPECT_FALSE(paints[i].Done);
            }
            EXPECT_TRUE(above || below);  // the case shows what it is about
            EXPECT_TRUE(paints.back().Done);
            EXPECT_EQ(paints.back().Progress, end.Value);
        }
    }
}

// The Progress of a tick before the run's end, and of its last tick, at the edges: ties,
// overshoots, ends that the paint at E already reaches, ends below -1 and beyond 32 bits.
TEST(TimedRun, ProgressFromTheEasedShare)
{
    constexpr std::int64_t Huge = std::int64_t{1} << 62;
    const struct {
        TEffectEnd End;
        long double Eased;
        std::int32_t Before;  // ProgressBeforeEnd
        std::int32_t Last;    // FinishingProgress
    } cases[] = {
        {{10, 10}, 0.5L, 5, 10},
        {{10, 10}, 0.99L, 9, 10},  // 9.9: the paint at 10 would end the run early
        {{10, 11}, 0.99L, 10, 11},  // the paint at 10 does not end this one
        {{10, 11}, 1.5L, 10, 11},
        {{10, 10}, -0.3L, -1, 10},
        {{5, 5}, 0.5L, 2, 5},  // 2.5 to the even neighbour
        {{7, 8}, 0.5L, 4, 8},  // 3.5 to the even neighbour
        {{0, 0}, 0.5L, -1, 0},
        {{-5, -5}, 0.5L, -1, -5},  // even -1 ends it: the first paint does, as with ticks
        {{Huge, Huge}, 0.5L, INT32_MAX, INT32_MAX},  // never reached; no overflow on the way
        {{Huge, Huge}, std::numeric_limits<long double>::quiet_NaN(), -1, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "E " << c.End.Value << " finishing " << c.End.Finishing << " eased "
                                          << static_cast<double>(c.Eased));
        EXPECT_EQ(ProgressBeforeEnd(c.End, c.Eased), c.Before);
        EXPECT_EQ(FinishingProgress(c.End), c.Last);
    }
}

// What no curve of Qt gives but a custom one may: infinities, and values whose product with
// a large E needs more than a double's 53 bits. Each is what the product in extended precision
// held within the bounds gives.
TEST(TimedRun, ProgressFromInfiniteOrLargeProducts)
{
    constexpr std::int64_t Huge = std::int64_t{1} << 62;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const struct {
        TEffectEnd End;
        double Eased;
        std::int32_t Before;
    } cases[] = {
        {{10, 10}, Infinity, 9},
        {{10, 10}, -Infinity, -1},
        {{0, 1}, Infinity, -1},  // 0 × infinity is no number
        {{Huge, Huge}, 1e300, INT32_MAX},
        {{Huge + 5, Huge + 6}, 0x1p-62 * 2.5, 3},  // 2.5 + 12.5 × 2^-62: 64 bits keep it above the tie
        {{(std::int64_t{1} << 53) + 1, Huge}, 0x1p-53 * 2.5, 3},  // 2.5 + 2.5 × 2^-53, exactly
        {{7, 8}, 0.5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "E " << c.End.Value << " eased " << c.Eased);
        EXPECT_EQ(ProgressBeforeEnd(c.End, c.Eased), c.Before);
    }
}

// Runs whose ends lie outside the usual: a Mosaic whose Delta is below 0 ends at its first
// paint, and a Spiral whose end lies beyond 32 bits never ends, as when paced by ticks.
TEST(TimedRun, EndsBelowStartOrBeyondReach)
{
    TSteppedClock clock;
    TTrelvix mosaic;
    SetUpDemoSize(mosaic, aoMosaic);
    mosaic.SetDelta(-5);
    mosaic.SetClock(clock.Reader());
    mosaic.SetDuration(1000);
    const std::vector<TPaint> paints = PlaySteppedRun(mosaic, clock, 20ms);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(paints[0].Done);
    EXPECT_EQ(paints[0].Progress, -5);

    TTrelvix spiral;
    SetUpDemoSize(spiral, aoSpiral);
    spiral.SetDelta(100000);  // E = 10^10
    spiral.SetClock(clock.Reader());
    spiral.SetDuration(100);
    const std::vector<TPaint> endless = PlaySteppedRun(spiral, clock, 20ms, 8);
    ASSERT_EQ(endless.size(), 8u);
    EXPECT_TRUE(spiral.Active());
    EXPECT_EQ(endless[0].Progress, 2000000000);  // 0.2 of E
    for (std::size_t i = 1; i < endless.size(); ++i)  // 0.4 of E and more: as far as Progress goes
        EXPECT_EQ(endless[i].Progress, INT32_MAX);
    spiral.Stop();
}

// E is taken on every tick from the sizes of that moment.
TEST(TimedRun, AResizedControlChangesTheEndOnTheNextTick)
{
    TSteppedClock clock;
    TTrelvix c;
    SetUpDemoSize(c, aoIris);  // E = half the control's smaller side
    c.resize(60, 20);
    c.SetClock(clock.Reader());
    c.SetDuration(1000);
    c.Start();
    clock.Now = 500ms;
    c.Tick(nullptr);
    EXPECT_EQ(c.Progress(), 5);
    c.resize(60, 50);
    clock.Now = 520ms;
    c.Tick(nullptr);
    EXPECT_EQ(c.Progress(), 13);  // 25 x 0.52
    c.Stop();
}

// Tick-paced runs are untouched by the clock, and the properties are Qt's.
TEST(TimedRun, PropertiesAndTheirDefaults)
{
    TSteppedClock clock;
    TTrelvix c;
    EXPECT_EQ(c.Duration(), 0);
    EXPECT_EQ(c.Easing(), QEasingCurve(QEasingCurve::Linear));
    EXPECT_EQ(c.EasingType(), QEasingCurve::Linear);

    const QMetaObject* meta = c.metaObject();
    const int steps = meta->indexOfProperty("Steps");
    const int duration = meta->indexOfProperty("Duration");
    const int easing = meta->indexOfProperty("Easing");
    const int easingType = meta->indexOfProperty("EasingType");
    ASSERT_GE(steps, 0);
    EXPECT_GT(duration, steps);  // applied by a stored form after the older properties
    ASSERT_GT(easing, duration);
    ASSERT_GT(easingType, easing);
    // Qt Designer edits and stores the type as an enumeration; the curve itself is for code.
    EXPECT_TRUE(meta->property(duration).isDesignable());
    EXPECT_FALSE(meta->property(easing).isDesignable());
    EXPECT_FALSE(meta->property(easing).isStored());
    EXPECT_TRUE(meta->property(easingType).isStored());
    EXPECT_STREQ(meta->property(easingType).enumerator().valueToKey(QEasingCurve::OutCubic), "OutCubic");
    EXPECT_TRUE(c.setProperty("EasingType", QVariant::fromValue(QEasingCurve::InOutSine)));
    EXPECT_EQ(c.Easing(), QEasingCurve(QEasingCurve::InOutSine));
    EXPECT_TRUE(c.setProperty("Duration", 250));
    EXPECT_EQ(c.Duration(), 250);

    c.SetDuration(-1);  // ignored
    EXPECT_EQ(c.Duration(), 250);
    QEasingCurve bezier(QEasingCurve::BezierSpline);
    bezier.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1), QPointF(1, 1));
    c.SetEasing(bezier);
    EXPECT_EQ(c.EasingType(), QEasingCurve::BezierSpline);
    {
        test::QtMessages qt;
        c.SetEasingType(QEasingCurve::Custom);  // needs more than a type: refused with a warning
        c.SetEasingType(QEasingCurve::BezierSpline);
        ASSERT_EQ(qt.Messages.size(), 2u);
        EXPECT_NE(qt.Messages[0].find("TTrelvix::SetEasingType"), std::string::npos) << qt.Messages[0];
    }
    EXPECT_EQ(c.Easing(), bezier);

    // Duration 0 paces by ticks: Steps per tick, whatever the clock says.
    c.SetDuration(0);
    c.SetSteps(3);
    c.SetClock(clock.Reader());
    SetUpDemoSize(c, aoMarquee);
    c.Start();
    QSignalSpy changed(&c, &TTrelvix::ProgressChanged);
    for (int i = 0; i < 3; ++i) {
        clock.Now += 10s;
        c.Tick(nullptr);
    }
    EXPECT_EQ(c.Progress(), 8);
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[2][0].toInt(), 8);
    c.Stop();
}

// Runs every case in timer mode and in thread mode. The frame clock's own ticks never come
// (the interval is far longer than a test): the tests tick the control themselves.
class TimedRunControl : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        C.SetUseThread(GetParam());
        SetUpDemoSize(C, aoSlider);
        C.SetClock(Clock.Reader());
        C.SetDuration(1000);
        C.SetInterval(0x7FFFFFFF);
        C.show();  // painted: its paints, not its ticks, end its runs
    }
    void TickAt(nanoseconds now)
    {
        Clock.Now = now;
        C.Tick(nullptr);
    }
    TSteppedClock Clock;
    TTrelvix C;
};

TEST_P(TimedRunControl, PauseHoldsTheTimeAndResumeGoesOn)
{
    const TEffectEnd end = EndNow(C);  // Slider at 446 x 75: 446, finishing at 447
    C.Start();
    TickAt(400ms);
    EXPECT_EQ(C.Progress(), 178);  // 446 x 0.4 = 178.4
    C.Pause();
    Clock.Now = 5400ms;  // five seconds paused
    C.Resume();
    TickAt(5420ms);
    EXPECT_EQ(C.Progress(), 187);  // 0.42 of the run played: 187.32
    TickAt(5999ms);
    EXPECT_LT(C.Progress(), end.Finishing);
    TickAt(6000ms);  // a second of playing time
    EXPECT_EQ(C.Progress(), end.Finishing);
    C.PaintNow();
    EXPECT_FALSE(C.Active());
    EXPECT_EQ(C.Progress(), end.Value);

    // A new Start begins again; Stop and Start in the middle too.
    Clock.Now = 10s;
    C.Start();
    TickAt(10s + 250ms);
    EXPECT_EQ(C.Progress(), 112);  // 111.5, to the even neighbour
    C.Stop();
    Clock.Now = 20s;
    C.Start();
    EXPECT_EQ(C.Progress(), -1);
    TickAt(20s + 100ms);
    EXPECT_EQ(C.Progress(), 45);  // 44.6
    // Pausing twice and resuming twice count once; a paused control's clock stands.
    C.Pause();
    C.Pause();
    Clock.Now = 30s;
    EXPECT_EQ(C.Progress(), 45);
    C.Resume();
    C.Resume();
    TickAt(30s + 100ms);
    EXPECT_EQ(C.Progress(), 89);  // 0.2 of the run: 89.2
    C.Stop();
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimedRunControl, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Thread" : "Timer"); });

} // namespace
} // namespace trelvix
