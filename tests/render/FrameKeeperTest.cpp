// Thinning a run to a few frames: which paints are kept, and that the first and last always are.
#include <gtest/gtest.h>

#include "render/FrameKeeper.h"
#include "render/FrameStrip.h"
#include "tests/support/Fixtures.h"

namespace trelvix::render {
namespace {

using Indices = std::vector<std::int64_t>;

// Each paint is a 1 x 1 picture whose pixel is its index, so a kept frame shows where it came from.
std::vector<TKeptFrame> Keep(std::int64_t paints, std::size_t capacity)
{
    TFrameKeeper keeper(capacity);
    TBitmap surface;
    surface.SetSize(1, 1);
    for (std::int64_t i = 0; i < paints; ++i) {
        // The same surface is painted over for each index, so the keeper must hold its own copy of
        // the pixels. If it kept a reference, every kept frame would show the last index and the
        // check in IndicesOf would fail.
        surface.ScanLine(0)[0] = static_cast<std::uint32_t>(i);
        keeper.Add(i, surface);
    }
    return keeper.Frames();
}

Indices IndicesOf(const std::vector<TKeptFrame>& frames)
{
    Indices indices;
    for (const TKeptFrame& frame : frames) {
        // Index and pixels must belong to the same paint; a keeper that moved one without the
        // other while thinning fails here.
        EXPECT_EQ(frame.Picture->ScanLine(0)[0], static_cast<std::uint32_t>(frame.Index));
        indices.push_back(frame.Index);
    }
    return indices;
}

struct TKeepCase {
    std::int64_t Paints;
    std::size_t Capacity;
    Indices Expected;
};

void PrintTo(const TKeepCase& c, std::ostream* os) { *os << c.Paints << " paints, room for " << c.Capacity; }

class FrameKeeping : public ::testing::TestWithParam<TKeepCase> {};

TEST_P(FrameKeeping, KeepsEveryKthAndTheLast)
{
    EXPECT_EQ(IndicesOf(Keep(GetParam().Paints, GetParam().Capacity)), GetParam().Expected);
}

// The expected indices are multiples of the smallest power of two whose multiples fit the room,
// and the last paint. For 10 paints and room for 4, a step of 2 needs five places (0, 2, 4, 6, 8),
// so the step is 4, giving 0, 4, 8 and then 9. For 8 paints a step of 2 fills all four places, so
// 7 takes the place of 6.
INSTANTIATE_TEST_SUITE_P(Cases, FrameKeeping,
                         ::testing::Values(TKeepCase{1, 4, {0}}, TKeepCase{4, 4, {0, 1, 2, 3}},
                                           TKeepCase{5, 4, {0, 2, 4}}, TKeepCase{6, 4, {0, 2, 4, 5}},
                                           TKeepCase{7, 4, {0, 2, 4, 6}}, TKeepCase{8, 4, {0, 2, 4, 7}}, TKeepCase{10, 4, {0, 4, 8, 9}},
                                           TKeepCase{10, 2, {0, 9}}, TKeepCase{2, 2, {0, 1}},
                                           TKeepCase{13, 6, {0, 4, 8, 12}}, TKeepCase{14, 6, {0, 4, 8, 12, 13}}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(FrameKeeping, LongRunsStayWithinTheCapacity)
{
    // The lengths lie on both sides of 48 and 96, where the step has to double. With 97 paints
    // every second one makes 49, one too many, and every fourth makes 25, just above the lower
    // bound of 24.
    for (std::int64_t paints : {47, 48, 49, 95, 96, 97, 179, 1000, 10000}) {
        const Indices kept = IndicesOf(Keep(paints, 48));
        EXPECT_LE(kept.size(), 48u) << paints;
        EXPECT_GE(kept.size(), std::min<std::size_t>(static_cast<std::size_t>(paints), 24u)) << paints;
        EXPECT_EQ(kept.front(), 0) << paints;
        EXPECT_EQ(kept.back(), paints - 1) << paints;
    }
}

struct TChooseCase {
    Indices Kept;
    std::size_t Count;
    Indices Expected;
};

void PrintTo(const TChooseCase& c, std::ostream* os) { *os << c.Kept.size() << " kept, " << c.Count << " wanted"; }

class StripChoice : public ::testing::TestWithParam<TChooseCase> {};

TEST_P(StripChoice, FirstLastAndEvenlyBetween)
{
    std::vector<TKeptFrame> kept;
    // The frames have no pictures: the choice must rest on the indices alone.
    for (std::int64_t index : GetParam().Kept)
        kept.push_back({index, nullptr});
    Indices chosen;
    for (const TKeptFrame& frame : ChooseStripFrames(kept, GetParam().Count))
        chosen.push_back(frame.Index);
    EXPECT_EQ(chosen, GetParam().Expected);
}

// The wanted positions divide the span of indices evenly. For 0 to 17 and three frames the middle
// is 8.5, and 8 is nearest. For 0 to 100 and four frames they are about 33 and 67; 97 is nearest
// to both, so the second choice moves on to 98.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripChoice,
    ::testing::Values(TChooseCase{{0, 1, 2}, 5, {0, 1, 2}},                    // fewer than wanted: all
                      TChooseCase{{0, 1, 2, 3, 4, 5, 6, 7, 8}, 5, {0, 2, 4, 6, 8}},
                      TChooseCase{{0, 4, 8, 12, 16, 17}, 3, {0, 8, 17}},
                      TChooseCase{{0, 1, 2, 100}, 3, {0, 2, 100}},            // nearest to 50, then the last
                      TChooseCase{{0, 97, 98, 99, 100}, 4, {0, 97, 98, 100}},  // never twice the same
                      TChooseCase{{0, 5, 9}, 1, {0}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(FrameStrip, StacksFramesTopToBottomWithGaps)
{
    const auto a = test::PictureFromText({"ab", "cd"});
    const auto b = test::PictureFromText({"efg"});
    TBitmap strip;
    // The strip is as wide as its widest frame, 3, and 2 + 1 + 1 + 1 + 2 = 7 rows high. The colour
    // fills both the gaps and the space to the right of narrower frames.
    ComposeStrip(strip, {a.get(), b.get(), a.get()}, 1, static_cast<TColor>(test::Ink('-')));
    EXPECT_EQ(test::TextOf(strip), (std::vector<std::string>{"ab-", "cd-", "---", "efg", "---", "ab-", "cd-"}));
}

} // namespace
} // namespace trelvix::render
