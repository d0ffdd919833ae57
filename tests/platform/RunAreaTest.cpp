// Areas given as runs: their geometry, and the canvas's area verbs giving the pixels of one
// canvas call per rectangle.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/RunArea.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

// Checks interval runs and the areas built from them, first as plain numbers and then as pixels.
// Begin and End of the runs are copied into pairs, in the order Runs() gives them, so that whole
// lists can be compared with ==. The table test feeds intervals to one axis and compares the
// result. The seeded test builds a column axis and a row axis, moves both into an area and draws
// it with a single call, while a second frame receives the same raw intervals rectangle by
// rectangle; the two frames must agree.
std::vector<std::pair<std::int32_t, std::int32_t>> Pairs(const TAxisRuns& runs)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const TAxisRuns::TRun& r : runs.Runs())
        out.emplace_back(r.Begin, r.End);
    return out;
}

TEST(AxisRuns, ClipsSortsAndMergesIntervals)
{
    using Edges = std::vector<std::pair<std::int64_t, std::int64_t>>;
    using Runs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const struct {
        const char* Name;
        Edges Added;
        Runs Expected;
    } cases[] = {
        {"touching intervals join", {{0, 2}, {2, 4}, {6, 7}}, {{0, 4}, {6, 7}}},
        {"reversed edges stand for the area between them", {{5, 3}, {9, 8}}, {{3, 5}, {8, 9}}},
        {"empty intervals vanish", {{3, 3}, {-4, -1}, {10, 12}}, {}},
        {"clipped to the limit", {{-5, 2}, {8, 40}}, {{0, 2}, {8, 10}}},
        {"right to left", {{8, 9}, {5, 6}, {2, 3}, {-1, 0}}, {{2, 3}, {5, 6}, {8, 9}}},
        {"an interval that bridges earlier ones", {{0, 2}, {6, 8}, {1, 7}}, {{0, 8}}},
        {"out of order, overlapping", {{7, 9}, {1, 2}, {8, 10}, {0, 1}}, {{0, 2}, {7, 10}}},
        {"64-bit edges", {{INT64_MIN / 2, 3}, {INT64_MAX / 2, 9}}, {{0, 3}, {9, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case shares the limit 10, so results lie within 0 to 10, End exclusive. The pair
        // from INT64_MAX / 2 to 9 is reversed, stands for 9 up to the huge edge, and is cut to 9
        // to 10.
        TAxisRuns runs(10);
        for (auto [a, b] : c.Added)
            runs.Add(a, b);
        EXPECT_EQ(Pairs(runs), c.Expected);
    }
}

// Seeded random products of column and row intervals, drawn by copies or fills, against one
// canvas call per rectangle; sizes straddle the source's and the target's edges, and the
// intervals are sometimes dense enough to take the masked path.
TEST(CanvasArea, SameFrameAsOneCallPerRectangle)
{
    // The fixed seed repeats the same rounds on each run; an added or removed draw changes all
    // that follow.
    std::mt19937 rng(20240611);
    auto coin = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int32_t fw = 1 + coin(40), fh = 1 + coin(12), pw = 1 + coin(50), ph = 1 + coin(15);
        auto picture = test::DistinctPicture(pw, ph);
        const bool copy = coin(2) == 0;
        std::vector<std::pair<std::int64_t, std::int64_t>> columns, rows;
        const int step = 1 + coin(6);
        // Widths run from -3 to 5, so intervals may be reversed, empty or overlapping, and may
        // start left of 0 or end beyond fw.
        for (int x = -6 + coin(4); x < fw + 6; x += step + coin(3))
            if (coin(4) != 0)
                columns.emplace_back(x, x + coin(9) - 3);
        // With k at 0 there are no rows, and both frames must keep their background.
        for (int k = coin(4); k > 0; --k) {
            const int y = coin(fh + 6) - 3;
            rows.emplace_back(y, y + coin(7) - 2);
        }

        // The background differs from the fill colour, so a pixel missed or wrongly filled shows.
        auto prepare = [&](TBitmap& frame) {
            frame.SetSize(fw, fh);
            frame.Canvas().Brush.Color = static_cast<TColor>(0x123456);
            frame.Canvas().FillRect(Rect(0, 0, fw, fh));
            frame.Canvas().Brush.Color = static_cast<TColor>(0x00FF00);
        };
        TBitmap actual, expected;
        prepare(actual);
        prepare(expected);
        TAxisRuns columnRuns(fw), rowRuns(fh);
        for (auto [a, b] : columns)
            columnRuns.Add(a, b);
        for (auto [a, b] : rows)
            rowRuns.Add(a, b);
        const TRunArea area(std::move(columnRuns), std::move(rowRuns));
        if (copy)
            actual.Canvas().CopyArea(area, picture->Canvas());
        else
            actual.Canvas().FillArea(area);

        // These are the unclipped, unmerged intervals. Overlapping rectangles are drawn
        // repeatedly, which changes nothing, since each copy keeps its position and each fill uses
        // one colour.
        for (auto [l, r] : columns)
            for (auto [t, b] : rows) {
                const TRect rect = Rect(static_cast<std::int32_t>(l), static_cast<std::int32_t>(t),
                                       static_cast<std::int32_t>(r), static_cast<std::int32_t>(b));
                if (copy)
                    expected.Canvas().CopyRect(rect, picture->Canvas(), rect);
                else
                    expected.Canvas().FillRect(rect);
            }
        for (std::int32_t y = 0; y < fh; ++y)
            for (std::int32_t x = 0; x < fw; ++x)
                ASSERT_EQ(actual.ScanLine(y)[x], expected.ScanLine(y)[x]) << "at " << x << ", " << y;
    }
}

} // namespace
} // namespace trelvix
