// Every effect's end as the table of effects tells it, without painting, against what a
// composed paint does: the paint at the first finishing Progress reports the end and stores E,
// the one just below it does not, for every effect, modifier, direction and a table of sizes and
// Deltas (Delta 0 and below, pictures larger and smaller than the control).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "component/effects/EffectTable.h"
#include "tests/support/Fixtures.h"

namespace trelvix {

void PrintTo(const TEffectInfo& effect, std::ostream* os);

namespace {

struct TSizes {
    std::int32_t PictureWidth, PictureHeight, ControlWidth, ControlHeight;
};

constexpr TSizes SizeCases[] = {
    {5, 3, 5, 3},  // the picture fills the control exactly
    {7, 4, 3, 6},  // wider than the control, but not as high
    {2, 5, 6, 2},  // narrower than the control, but higher
    {1, 1, 4, 4},  // one pixel: half of its side is 0
    {9, 2, 9, 9},  // as wide as the control, a band of it high
    {6, 6, 0, 3},  // a control without width
};

constexpr std::int32_t DeltaCases[] = {INT32_MIN, -5, -1, 0, 1, 2, 3, 7, 1 << 15, (1 << 30) + 1, INT32_MAX};

constexpr TAnimationModifier Modifiers[] = {amLeft, amRight, amUp, amDown};

// The Progress values to paint at: around 0, around the end, and the 32-bit limits.
std::set<std::int32_t> ProbedProgress(const TEffectEnd& end)
{
    std::set<std::int32_t> probes = {INT32_MIN, -2, -1, 0, 1, INT32_MAX};
    for (std::int64_t p : {end.Value - 1, end.Value, end.Value + 1, end.Finishing - 1, end.Finishing,
                           end.Finishing + 1})
        if (p >= INT32_MIN && p <= INT32_MAX)
            probes.insert(static_cast<std::int32_t>(p));
    return probes;
}

class EffectEnd : public ::testing::TestWithParam<TEffectInfo> {};

TEST_P(EffectEnd, TheTableTellsWhereThePaintFinishes)
{
    const TEffectInfo& effect = GetParam();
    for (const TSizes& s : SizeCases) {
        const auto picture = test::DistinctPicture(s.PictureWidth, s.PictureHeight);
        for (const std::int32_t delta : DeltaCases)
            for (const TAnimationModifier modifier : Modifiers)
                for (const bool reverse : {false, true}) {
                    const TEffectEnd end = effect.End(
                        {s.ControlWidth, s.ControlHeight, s.PictureWidth, s.PictureHeight, delta, modifier});
                    SCOPED_TRACE(::testing::Message()
                                 << "picture " << s.PictureWidth << "x" << s.PictureHeight << " control "
                                 << s.ControlWidth << "x" << s.ControlHeight << " Delta " << delta << " modifier "
                                 << modifier << " reverse " << reverse << ": E " << end.Value << ", finishing "
                                 << end.Finishing);
                    ASSERT_TRUE(end.Finishing == end.Value || end.Finishing == end.Value + 1);
                    test::TFrameSetup setup;
                    setup.Operation = effect.Operation;
                    setup.Width = s.ControlWidth;
                    setup.Height = s.ControlHeight;
                    setup.Modifier = modifier;
                    setup.Reverse = reverse;
                    setup.Delta = delta;
                    for (const std::int32_t p : ProbedProgress(end)) {
                        const test::TFrameResult r = test::RenderFrame(*picture, setup, p);
                        const bool finishes = p >= end.Finishing;
                        ASSERT_EQ(r.Finished, finishes) << "P " << p;
                        if (finishes) {
                            ASSERT_EQ(r.Progress, end.Value) << "P " << p;
                        }
                    }
                }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectEnd, ::testing::ValuesIn(Effects),
                         [](const auto& info) { return std::string(info.param.Name); });

// Ends beyond the reach of a 32-bit Progress: the function still gives them, in 64 bits.
TEST(EffectEndRange, EndsPastTheProgressRangeAreUnreachable)
{
    const TEffectLayout huge{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, amLeft};
    const struct {
        TEffectEndFunction End;
        std::int64_t Value;
    } cases[] = {
        {EndOfMarquee, std::int64_t{INT32_MAX} * 2},
        {EndOfMonoSlider, std::int64_t{INT32_MAX} * 2},
        {EndOfSpiral, std::int64_t{INT32_MAX} * INT32_MAX},
        {EndOfCheckerBlinds, std::int64_t{INT32_MAX} * 2},
    };
    for (const auto& c : cases) {
        const TEffectEnd end = c.End(huge);
        EXPECT_EQ(end.Value, c.Value);
        EXPECT_FALSE(end.Reachable());
    }
}

} // namespace
} // namespace trelvix
