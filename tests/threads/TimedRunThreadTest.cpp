// A run paced by time in thread mode and in timer mode, with the real frame clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include <QTest>

#include "tests/support/TimedRun.h"

namespace trelvix {
namespace {

using namespace std::chrono_literals;

// The real frame clocks, ticking every millisecond: a clock that moves 20 ms whenever it is
// read makes every tick 20 ms later than the one before, however fast they come, so both
// clocks must give the same Progress on the same ticks as ticks made by hand.
TEST(TimedRunClocks, ThreadAndTimerGiveTheSameProgressForTheSameTicks)
{
    auto run = [](std::optional<bool> useThread) {
        TTrelvix c;
        test::SetUpDemoSize(c, aoZoom);
        c.SetDuration(1000);
        c.SetEasing(QEasingCurve(QEasingCurve::InOutCubic));
        test::TSteppedClock clock;
        if (!useThread) {
            c.SetClock(clock.Reader());
            std::vector<std::int32_t> values;
            for (const test::TPaint& paint : test::PlaySteppedRun(c, clock, 20ms))
                values.push_back(paint.Progress);
            values.back() = test::EndNow(c).Finishing;  // what the last tick set, before its paint
            return values;
        }
        c.SetUseThread(*useThread);
        c.SetInterval(1);
        std::chrono::nanoseconds readings{0};
        c.SetClock([&readings] {
            const std::chrono::nanoseconds now = readings;
            readings += 20ms;
            return now;
        });
        std::vector<std::int32_t> values;
        QObject::connect(&c, &TTrelvix::ProgressChanged, [&](int progress) { values.push_back(progress); });
        int dones = 0;
        c.OnDone = [&](TObject*) { ++dones; };
        c.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
        c.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dones > 0; }, 20000));
        EXPECT_EQ(dones, 1);
        EXPECT_EQ(c.Progress(), test::EndNow(c).Value);
        // Ticks that came after the finishing one and before its paint set the same value again.
        const auto last = std::find(values.begin(), values.end(), test::EndNow(c).Finishing);
        if (last != values.end())
            values.erase(last + 1, values.end());
        return values;
    };
    const std::vector<std::int32_t> byHand = run(std::nullopt);
    ASSERT_EQ(byHand.size(), 50u);
    EXPECT_EQ(run(false), byHand);
    EXPECT_EQ(run(true), byHand);
}

} // namespace
} // namespace trelvix
