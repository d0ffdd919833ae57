// Playing a run as the control does: Start, ticks, the finishing paint, the paint limit.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "component/Trelvix.h"
#include "component/effects/EffectTable.h"
#include "render/Playback.h"
#include "tests/effects/PixelBufferFailure.h"
#include "tests/support/Fixtures.h"

namespace trelvix::render {
namespace {

// Plays short runs on tiny pictures, paced by steps or by time, and records through the observer
// what Progress goes into and comes out of each paint. PlayMarquee and PlayTimedMarquee share the
// setup and check the returned result against the records, leaving the sequences to the tests. The
// last test repeats a timed run on a control whose clock is stepped by hand, and compares every
// tick.
struct TTickCase {
    std::int32_t Progress, Steps, Expected;
};

class ProgressTick : public ::testing::TestWithParam<TTickCase> {};

TEST_P(ProgressTick, WrapsAround)
{
    EXPECT_EQ(AdvanceProgress(GetParam().Progress, GetParam().Steps), GetParam().Expected);
}

// The sum is taken modulo 2^32: INT32_MAX + INT32_MAX is 2^32 - 2, which reads as -2. Signed
// overflow is undefined in C++, so a plain 32-bit addition would not do.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressTick,
                         ::testing::Values(TTickCase{-1, 1, 0}, TTickCase{5, -7, -2},
                                           TTickCase{INT32_MAX, 1, INT32_MIN}, TTickCase{-1, INT32_MIN, INT32_MAX},
                                           TTickCase{INT32_MIN, -1, INT32_MAX}, TTickCase{INT32_MAX, INT32_MAX, -2}));

// Appends to indices and returns the records. The picture is local, so the painter must not be
// used after the return.
std::vector<TPaintRecord> PlayMarquee(std::int32_t steps, std::int64_t maxPaints, std::vector<std::int64_t>& indices)
{
    const auto picture = test::PictureFromText({"abc", "def"});
    TFramePainter painter(*picture, TPaintProperties{}, 5, 3);  // Marquee to the left: E = 8
    std::vector<TPaintRecord> records;
    const TPlayResult result = Play(painter, steps, maxPaints, [&](std::int64_t index, const TPaintRecord& record, const TBitmap& surface) {
        indices.push_back(index);
        records.push_back(record);
        // The observer is given the painter's own surface, not a copy, so one that wants to keep a
        // frame must copy its pixels.
        EXPECT_EQ(&surface, &painter.Surface());
    });
    EXPECT_EQ(result.Paints, static_cast<std::int64_t>(records.size()));
    // The emptiness test comes first, as back() on an empty vector is undefined. A run counts as
    // finished exactly when its last paint was the finishing one.
    EXPECT_EQ(result.Finished, !records.empty() && records.back().Finished);
    return records;
}

std::vector<std::int32_t> Ins(const std::vector<TPaintRecord>& records)
{
    std::vector<std::int32_t> values;
    for (const TPaintRecord& r : records)
        values.push_back(r.ProgressIn);
    return values;
}

TEST(Playback, PaintsFromTheFirstTickAndStopsAtTheFinishingPaint)
{
    std::vector<std::int64_t> indices;
    // Progress starts at -1 and the first tick comes before the first paint: -1 + 4 = 3, then 7,
    // then 11. 11 is past E, so that paint finishes the run and stores 8.
    const auto records = PlayMarquee(4, 100, indices);
    EXPECT_EQ(Ins(records), (std::vector<std::int32_t>{3, 7, 11}));
    EXPECT_EQ(indices, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(records.back().ProgressOut, 8);
    EXPECT_TRUE(records.back().Finished);
    EXPECT_FALSE(records[1].Finished);
}

TEST(Playback, AHugeStepFinishesAtTheFirstTick)
{
    std::vector<std::int64_t> indices;
    // -1 + INT32_MAX is INT32_MAX - 1, so the first tick passes E without wrapping.
    const auto records = PlayMarquee(INT32_MAX, 100, indices);
    EXPECT_EQ(Ins(records), (std::vector<std::int32_t>{INT32_MAX - 1}));
    EXPECT_EQ(records.back().ProgressOut, 8);
}

TEST(Playback, ThePaintLimitEndsARunThatNeverFinishes)
{
    std::vector<std::int64_t> indices;
    // Going down from -1 by 3 leads away from E, so only the limit of 4 paints ends the run.
    const auto records = PlayMarquee(-3, 4, indices);
    EXPECT_EQ(Ins(records), (std::vector<std::int32_t>{-4, -7, -10, -13}));
    EXPECT_FALSE(records.back().Finished);
}

TEST(Playback, AnEffectErrorEndsTheRunAfterThePaintsBeforeIt)
{
    const auto picture = test::PictureFromText({"abc", "def"});
    TPaintProperties properties;
    properties.Operation = aoFade;
    TFramePainter painter(*picture, properties, 3, 2);
    // Set after the painter is built, so that the error comes out of Play and not out of the
    // setup.
    const test::PixelBufferFailure failure(test::PixelBufferFailure::GetFails);
    int observed = 0;
    EXPECT_THROW(Play(painter, 1, 100, [&](std::int64_t, const TPaintRecord&, const TBitmap&) { ++observed; }),
                 EBitmapConvert);
    // At most one paint may reach the observer before the error, far short of the limit of 100.
    EXPECT_LE(observed, 1);
}

// --- runs paced by time -------------------------------------------------------------------

std::vector<TPaintRecord> PlayTimedMarquee(const TTimePacing& pacing, std::uint32_t interval, std::int64_t maxPaints,
                                           std::vector<std::int64_t>& indices)
{
    const auto picture = test::PictureFromText({"abc", "def"});
    TFramePainter painter(*picture, TPaintProperties{}, 5, 3);  // Marquee to the left: E = 8, finishing at 9
    std::vector<TPaintRecord> records;
    const TPlayResult result =
        PlayTimed(painter, pacing, interval, maxPaints, [&](std::int64_t index, const TPaintRecord& record, const TBitmap&) {
            indices.push_back(index);
            records.push_back(record);
        });
    EXPECT_EQ(result.Paints, static_cast<std::int64_t>(records.size()));
    EXPECT_EQ(result.Finished, !records.empty() && records.back().Finished);
    return records;
}

struct TTimedCase {
    std::uint32_t Interval;
    std::vector<std::int32_t> Ins;  // Progress at every tick's paint
};

class TimedPlayback : public ::testing::TestWithParam<TTimedCase> {};

// A second at the given interval: tick k at k x interval, the last at the first one at or past
// the second, which finishes and stores E.
TEST_P(TimedPlayback, TicksAtMultiplesOfTheIntervalUntilTheDuration)
{
    TTimePacing pacing;
    pacing.SetDuration(1000);
    std::vector<std::int64_t> indices;
    const auto records = PlayTimedMarquee(pacing, GetParam().Interval, 10000, indices);
    EXPECT_EQ(Ins(records), GetParam().Ins);
    // Stops the test here when nothing was painted, since front() and back() below need an
    // element.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(indices.front(), 0);
    EXPECT_EQ(indices.back(), static_cast<std::int64_t>(records.size()) - 1);
    EXPECT_TRUE(records.back().Finished);
    EXPECT_EQ(records.back().ProgressOut, 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedPlayback,
                         ::testing::Values(TTimedCase{250, {2, 4, 6, 9}},
                                           TTimedCase{300, {2, 5, 7, 9}},  // 2.4, 4.8, 7.2, then 1200 ms
                                           TTimedCase{125, {1, 2, 3, 4, 5, 6, 7, 9}},
                                           TTimedCase{1000, {9}},
                                           TTimedCase{4000000000u, {9}}));

TEST(Playback, ATimedRunWhoseEndIsBeyondReachStopsAtThePaintLimit)
{
    const auto picture = test::PictureFromText({"abc", "def"});
    TPaintProperties properties;
    properties.Operation = aoSpiral;
    properties.Delta = 100000;  // E = 10^10
    TFramePainter painter(*picture, properties, 3, 2);
    TTimePacing pacing;
    pacing.SetDuration(100);
    std::vector<std::int32_t> ins;
    // At 40 ms Progress would be 4 x 10^9, above INT32_MAX, so it is held at that limit. The ticks
    // from 120 ms on are past the duration but still cannot get beyond E, so no paint finishes and
    // the limit of 5 ends the run.
    const TPlayResult result = PlayTimed(painter, pacing, 40, 5, [&](std::int64_t, const TPaintRecord& record, const TBitmap&) {
        ins.push_back(record.ProgressIn);
    });
    EXPECT_FALSE(result.Finished);
    EXPECT_EQ(ins, (std::vector<std::int32_t>{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}));
}

// The renderer's timed run and a control's, ticked at the same times by a clock the test
// steps: the same Progress and the same pixels at every paint, for every effect.
TEST(Playback, ATimedRunPaintsWhatTheControlPaints)
{
    using namespace std::chrono_literals;
    const auto picture = test::DemoLikePicture(23, 11);
    for (const TEffectInfo& effect : Effects) {
        SCOPED_TRACE(effect.Name);
        TPaintProperties properties;
        properties.Operation = effect.Operation;
        properties.Modifier = amUp;
        properties.Delta = 3;
        TFramePainter painter(*picture, properties, 19, 13);
        TTimePacing pacing;
        pacing.SetDuration(700);
        // This curve goes below 0 and above 1 on its way, so the run also shows that an early
        // overshoot does not end it: 24 paints are still expected.
        pacing.SetEasing(QEasingCurve(QEasingCurve::InOutBack));
        std::vector<TPaintRecord> records;
        std::vector<std::vector<std::uint32_t>> frames;
        PlayTimed(painter, pacing, 30, 1000, [&](std::int64_t, const TPaintRecord& record, const TBitmap& surface) {
            records.push_back(record);
            // The surface is reused by the next paint, so all 19 x 13 pixels are copied, as one
            // block.
            frames.emplace_back(surface.Bits(), surface.Bits() + 19 * 13);
        });

        // Declared before the control, whose clock refers to it, so that it is destroyed after the
        // control.
        std::chrono::nanoseconds now{0};
        TTrelvix control;
        control.SetBitmap(picture.get());
        control.resize(19, 13);
        control.SetOperation(effect.Operation);
        control.SetModifier(amUp);
        control.SetDelta(3);
        control.SetDuration(700);
        control.SetEasing(QEasingCurve(QEasingCurve::InOutBack));
        control.SetClock([&now] { return now; });
        control.show();  // painted: its paints, not its ticks, end its runs
        // Started while the clock reads 0, so that the control's elapsed time equals the
        // renderer's tick times.
        control.Start();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The clock moves before the tick, so record 0 is compared at 30 ms and record i at (i
            // + 1) x 30 ms.
            now += 30ms;
            control.Tick(nullptr);
            // Compared before the paint as well as after it, because the finishing paint changes
            // Progress. The assertions stop at the first difference, since later ticks would only
            // repeat it.
            ASSERT_EQ(control.Progress(), records[i].ProgressIn) << "tick " << i + 1;
            control.PaintNow();
            ASSERT_EQ(control.Progress(), records[i].ProgressOut) << "tick " << i + 1;
            ASSERT_EQ(std::vector<std::uint32_t>(control.Surface().Bits(), control.Surface().Bits() + 19 * 13), frames[i])
                << "tick " << i + 1;
        }
        // 23 ticks reach 690 ms, short of the 700, so the 24th finishes.
        EXPECT_EQ(records.size(), 24u);  // 720 ms
        EXPECT_FALSE(control.Active());
    }
}

} // namespace
} // namespace trelvix::render
