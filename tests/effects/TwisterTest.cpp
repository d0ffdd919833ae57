#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "tests/support/FrameCases.h"
#include "tests/support/HardwareExtended.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;

const std::unique_ptr<TBitmap> Letters = PictureFromText({"abcd", "efgh", "ijkl", "mnop", "qrst"});

TFrameSetup Twister(std::int32_t w, std::int32_t h, TAnimationModifier modifier, std::int32_t delta)
{
    return test::FrameSetup(aoTwister, w, h, modifier, false, delta);
}

// Hand-worked frames. With Delta = 90 the lines take 0, 90, 180 and 270 degrees: empty, full
// size (the CH - 1 picture rows stretched over CH rows), empty (sin 180 is a hair above 0),
// and full size upside down.
TEST(Twister, HandWorkedFrames)
{
    struct Case {
        const char* name;
        TFrameSetup setup;
        std::int32_t progress;
        Rows expected;
    } cases[] = {
        {"columns at 0, 90, 180, 270 degrees", Twister(4, 5, amLeft, 90), 0,
         {".b.p", ".b.p", ".f.l", ".j.h", ".n.d"}},
        {"amRight draws as amLeft", Twister(4, 5, amRight, 90), 0,
         {".b.p", ".b.p", ".f.l", ".j.h", ".n.d"}},
        {"rows at 0, 90, 180, 270 degrees", Twister(5, 4, amUp, 90), 0,
         {".....", "eefgh", ".....", "pponm"}},
        {"amDown draws as amUp", Twister(5, 4, amDown, 90), 0,
         {".....", "eefgh", ".....", "pponm"}},
        // Starting at 90 degrees: 90, 180, 270, 360.
        {"the angle starts at Progress", Twister(4, 5, amLeft, 90), 90,
         {"a.o.", "a.o.", "e.k.", "i.g.", "m.c."}},
        // Columns 4 and 5 have no picture column to show.
        {"a picture smaller than the control reads only what exists", Twister(6, 5, amLeft, 90), 90,
         {"a.o...", "a.o...", "e.k...", "i.g...", "m.c..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectOutcome(RenderFrame(*Letters, c.setup, c.progress), c.expected, c.progress, false);
    }
}

// Twister never reads Reverse.
TEST(Twister, ReverseDrawsTheSameFrames)
{
    for (std::int32_t progress : {-1, 0, 100, 359}) {
        TFrameSetup setup = Twister(4, 5, amLeft, 50);
        const Rows forward = RenderFrame(*Letters, setup, progress).Text();
        setup.Reverse = true;
        EXPECT_EQ(RenderFrame(*Letters, setup, progress).Text(), forward) << progress;
    }
}

// Finishes at or past 359 and stores 359; the frame is then the one for 359.
TEST(Twister, FinishesAt359)
{
    const auto picture = test::DistinctPicture(12, 9);
    const TFrameSetup setup = Twister(12, 9, amLeft, 37);
    const test::TEndCase cases[] = {{358, false, 358}, {359, true, 359}, {360, true, 359}, {INT32_MAX, true, 359}};
    test::ExpectEndCases(*picture, setup, 359, cases);
}

// The demonstration program's preset: Delta 1, Steps 10, 446 x 75, amLeft. P runs -1, 9, 19,
// ...; the paint at P = 359, the 36th tick, is the first to finish. At P = -1 column 0 is a
// one-pixel mirrored sliver: c = -1, t = 38, so it holds row 37 only.
TEST(Twister, DemonstrationPreset)
{
    const auto picture = test::DemoLikePicture(446, 75);
    const TFrameSetup setup = Twister(446, 75, amLeft, 1);
    int ticks = 0;
    std::int32_t progress = -1;
    for (; progress < 1000; progress += 10, ++ticks)
        if (RenderFrame(*picture, setup, progress).Finished)
            break;
    EXPECT_EQ(progress, 359);
    EXPECT_EQ(ticks, 36);

    EXPECT_EQ(ScaledDegreeSine(75, -1), -1);
    const test::TFrameResult first = RenderFrame(*picture, setup, -1);
    for (std::int32_t y = 0; y < 75; ++y)
        EXPECT_EQ(first.At(0, y) != test::Ink('.'), y == 37) << y;
}

// Every line shares the angle when Delta is a multiple of 360 (or 0): the picture is squeezed
// as one piece.
TEST(Twister, WholeTurnDeltaSqueezesEveryLineAlike)
{
    const auto picture = test::DistinctPicture(10, 8);
    for (std::int32_t progress : {-1, 40, 200, 300}) {
        const Rows uniform = RenderFrame(*picture, Twister(10, 8, amLeft, 0), progress).Text();
        EXPECT_EQ(RenderFrame(*picture, Twister(10, 8, amLeft, 360), progress).Text(), uniform);
        EXPECT_EQ(RenderFrame(*picture, Twister(10, 8, amLeft, -720), progress).Text(), uniform);
    }
}

std::int64_t ReferenceSine(std::int64_t scale, std::int32_t angle);

// The batch of sines is the same numbers as one call per angle, whatever was asked before
// (the remembered values are kept per angle and per scale).
TEST(Twister, BatchOfSinesMatchesOneCallPerAngle)
{
    struct Case {
        std::int64_t scale;
        std::int32_t angle, step;
    } cases[] = {{75, -1, 1},       {1080, 359, 1},     {10, 0, 7},          {446, -720, 13},
                 {75, 30, 360},     {-30, 1, -1},       {0, 5, 3},           {INT32_MAX, INT32_MAX - 5, 1},
                 {INT32_MIN, INT32_MIN, -1}, {1081, 100, 1000003}, {75, 90, 90}, {1080, 0, INT32_MAX}};
    for (int round = 0; round < 2; ++round)  // the second time from the remembered values
        for (const Case& c : cases) {
            std::vector<std::int64_t> batch(500);
            ScaledDegreeSines(c.scale, c.angle, c.step, batch.size(), batch.data());
            std::int32_t angle = c.angle;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                ASSERT_EQ(batch[i], ScaledDegreeSine(c.scale, angle)) << c.scale << " " << c.angle << " " << i;
                ASSERT_EQ(batch[i], ReferenceSine(c.scale, angle)) << c.scale << " " << c.angle << " " << i;
                angle = WrapAngle(angle, c.step);
            }
        }
}

// Runs asked for one after another, each starting where the one before it stood a few steps
// in (as successive frames ask), or off its angles, or past its end, or with another step or
// scale: each is the same numbers as one call per angle (the last run's values are reused
// where the new one starts on them).
TEST(Twister, RunsFollowingOneAnotherMatchOneCallPerAngle)
{
    struct Run {
        std::int64_t scale;
        std::int32_t angle, step;
        std::size_t count;
    } runs[] = {{75, 0, 1, 446},           {75, 10, 1, 446},          {75, 20, 1, 100},    {75, 25, 1, 300},
                {75, 26, 1, 300},          {75, 326, 1, 300},         {75, 325, 1, 300},   {75, 325, 2, 300},
                {75, 331, 2, 300},         {75, 332, 2, 300},         {76, 340, 2, 300},   {76, 300, -3, 200},
                {76, 270, -3, 200},        {76, 271, -3, 200},        {76, -330, -3, 200}, {76, -330, 0, 50},
                {76, -330, 0, 60},         {75, INT32_MAX - 3, 1, 20}, {75, INT32_MIN + 2, 1, 20},
                {75, INT32_MIN + 2, 1, 0}, {75, INT32_MIN + 2, 1, 5}, {75, INT32_MAX, INT32_MAX, 9},
                {75, INT32_MAX - 1, INT32_MAX, 9}};
    for (const Run& r : runs) {
        std::vector<std::int64_t> batch(r.count);
        ScaledDegreeSines(r.scale, r.angle, r.step, batch.size(), batch.data());
        std::int32_t angle = r.angle;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            ASSERT_EQ(batch[i], ReferenceSine(r.scale, angle)) << r.scale << " " << r.angle << " " << r.step << " " << i;
            angle = WrapAngle(angle, r.step);
        }
    }
}

TEST(Twister, TheAngleWrapsAroundTheSigned32BitRange)
{
    EXPECT_EQ(WrapAngle(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapAngle(INT32_MIN, -1), INT32_MAX);
    EXPECT_EQ(WrapAngle(100, INT32_MAX), INT32_MIN + 99);
}

// The sine of the lines, read straight from its definition.
// (The x87 where there is one; elsewhere the software extended precision, step by step.)
std::int64_t ReferenceSine(std::int64_t scale, std::int32_t angle)
{
    if constexpr (test::HardwareExtended) {
        const long double radians =
            static_cast<long double>(angle) * std::numbers::pi_v<long double> * (1.0L / 180.0L);
        return static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(scale) * std::sin(radians)));
    } else {
        return ScaleDegreeSine(scale, ExtendedSine(DegreeRadians(angle)));
    }
}

} // namespace
} // namespace trelvix
