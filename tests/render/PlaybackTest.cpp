// Playing a run as the control does: Start, ticks, the finishing paint, the paint limit.
#include <gtest/gtest.h>

#include <climits>

#include "render/Playback.h"
#include "tests/effects/PixelBufferFailure.h"
#include "tests/support/Fixtures.h"

namespace trelvix::render {
namespace {

struct TTickCase {
    std::int32_t Progress, Steps, Expected;
};

class ProgressTick : public ::testing::TestWithParam<TTickCase> {};

TEST_P(ProgressTick, WrapsAround)
{
    EXPECT_EQ(AdvanceProgress(GetParam().Progress, GetParam().Steps), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTick,
                         ::testing::Values(TTickCase{-1, 1, 0}, TTickCase{5, -7, -2},
                                           TTickCase{INT32_MAX, 1, INT32_MIN}, TTickCase{-1, INT32_MIN, INT32_MAX},
                                           TTickCase{INT32_MIN, -1, INT32_MAX}, TTickCase{INT32_MAX, INT32_MAX, -2}));

std::vector<TPaintRecord> PlayMarquee(std::int32_t steps, std::int64_t maxPaints, std::vector<std::int64_t>& indices)
{
    const auto picture = test::PictureFromText({"abc", "def"});
    TFramePainter painter(*picture, TPaintProperties{}, 5, 3);  // Marquee to the left: E = 8
    std::vector<TPaintRecord> records;
    const TPlayResult result = Play(painter, steps, maxPaints, [&](std::int64_t index, const TPaintRecord& record, const TBitmap& surface) {
        indices.push_back(index);
        records.push_back(record);
        EXPECT_EQ(&surface, &painter.Surface());
    });
    EXPECT_EQ(result.Paints, static_cast<std::int64_t>(records.size()));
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
    const auto records = PlayMarquee(INT32_MAX, 100, indices);
    EXPECT_EQ(Ins(records), (std::vector<std::int32_t>{INT32_MAX - 1}));
    EXPECT_EQ(records.back().ProgressOut, 8);
}

TEST(Playback, ThePaintLimitEndsARunThatNeverFinishes)
{
    std::vector<std::int64_t> indices;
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
    const test::PixelBufferFailure failure(test::PixelBufferFailure::GetFails);
    int observed = 0;
    EXPECT_THROW(Play(painter, 1, 100, [&](std::int64_t, const TPaintRecord&, const TBitmap&) { ++observed; }),
                 EBitmapConvert);
    EXPECT_LE(observed, 1);
}

} // namespace
} // namespace trelvix::render
