// Effects with a backdrop: the frame starts as the backdrop (unscaled at the top-left corner,
// the background colour beyond it), and wherever an effect shows the background the backdrop
// shows instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "component/effects/EffectTable.h"
#include "tests/support/FrameCases.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

using test::RenderFrame;
using test::TFrameSetup;

// A background colour that neither picture holds, nor any AND of their pixels: the picture's
// pixels all have bit 23 set, the backdrop's bit 22 and not bit 23.
constexpr std::uint32_t Sentinel = 0x00123456;

std::unique_ptr<TBitmap> Backdrop(std::int32_t w, std::int32_t h)
{
    auto backdrop = test::DistinctPicture(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            backdrop->ScanLine(y)[x] ^= 0xC00000u;
    return backdrop;
}

// What the frame shows behind the effect: the backdrop at (x, y), or the background beyond it.
std::uint32_t Behind(const TBitmap& backdrop, std::int32_t x, std::int32_t y)
{
    return x < backdrop.Width() && y < backdrop.Height() ? backdrop.ScanLine(y)[x] : Sentinel;
}

struct TSizes {
    std::int32_t CW, CH, BW, BH, DW, DH;  // control, picture, backdrop
};

// Pictures smaller and larger than the control, backdrops smaller, as large and larger.
const std::vector<TSizes> Sizes = {
    {7, 5, 7, 5, 7, 5}, {7, 5, 6, 4, 3, 2}, {7, 5, 9, 7, 10, 8}, {6, 6, 4, 6, 6, 3}, {5, 7, 5, 7, 2, 9},
};

std::string Describe(const TEffectInfo& effect, const TSizes& s, TAnimationModifier modifier, bool reverse, int p)
{
    std::ostringstream out;
    out << effect.Name << " control " << s.CW << "x" << s.CH << " picture " << s.BW << "x" << s.BH << " backdrop "
        << s.DW << "x" << s.DH << " modifier " << modifier << (reverse ? " reverse" : "") << " P " << p;
    return out.str();
}

// Every Progress from the first tick (0) to one past the effect's end, at most `cap` of them.
// (At Start, Progress -1, a transition shows where it starts: see the test below.)
std::vector<int> ProgressesOfARun(const TEffectInfo& effect, const TSizes& s, TAnimationModifier modifier,
                                  std::int32_t delta, int cap = 400)
{
    const TEffectEnd end = effect.End({s.CW, s.CH, s.BW, s.BH, delta, modifier});
    std::vector<int> progresses;
    for (std::int64_t p = 0; p <= std::min<std::int64_t>(end.Finishing, cap); ++p)
        progresses.push_back(static_cast<int>(p));
    return progresses;
}

// The effects that only copy the picture and fill: with a backdrop every frame is the frame
// without one, with the backdrop wherever that frame shows the background (up to the
// finishing paint, which shows where the transition goes).
class CopyAndFillEffects : public ::testing::TestWithParam<TAnimationOperation> {};

TEST_P(CopyAndFillEffects, ShowTheBackdropWhereTheyShowedTheBackground)
{
    const TEffectInfo& effect = *FindEffect(GetParam());
    int mismatches = 0;
    for (const TSizes& s : Sizes) {
        const auto picture = test::DistinctPicture(s.BW, s.BH);
        const auto backdrop = Backdrop(s.DW, s.DH);
        for (const TAnimationModifier modifier : {amLeft, amRight, amUp, amDown})
            for (const bool reverse : {false, true}) {
                TFrameSetup plain = test::FrameSetup(effect.Operation, s.CW, s.CH, modifier, reverse, 2);
                plain.Background = static_cast<TColor>(Sentinel);
                TFrameSetup over = plain;
                over.Backdrop = backdrop.get();
                for (const int p : ProgressesOfARun(effect, s, modifier, plain.Delta)) {
                    const auto without = RenderFrame(*picture, plain, p);
                    const auto with = RenderFrame(*picture, over, p);
                    EXPECT_EQ(with.Progress, without.Progress);
                    EXPECT_EQ(with.Finished, without.Finished);
                    if (with.Finished)
                        continue;  // a transition's end: see EveryRunGoesFromTheBackdropToThePicture
                    bool same = true;
                    for (std::int32_t y = 0; y < s.CH; ++y)
                        for (std::int32_t x = 0; x < s.CW; ++x) {
                            const std::uint32_t shown = without.At(x, y);
                            same = same && with.At(x, y) == (shown == Sentinel ? Behind(*backdrop, x, y) : shown);
                        }
                    if (!same && ++mismatches <= 5)
                        ADD_FAILURE() << Describe(effect, s, modifier, reverse, p);
                }
            }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, CopyAndFillEffects,
                         ::testing::Values(aoMonoSlider, aoSlider, aoStrip, aoCrush, aoCrushReveal, aoMarquee,
                                           aoBlinds, aoCheckerboard, aoIris, aoZoom, aoTwister, aoWave,
                                           aoMonoReveal, aoSpiral, aoCheckerBlinds),
                         [](const auto& info) { return std::string(FindEffect(info.param)->Name); });

// A run with a backdrop is a transition: a forward run starts (Progress -1, before its first
// tick) on the backdrop and ends on the picture, a reverse run the other way round, for every
// effect, also where the effect's own first or last frame differs (Marquee's
// picture has passed through, Twister and Wave end in a twist, Bands in its lines, Mosaic's
// reverse run in blocks, Spiral with an even Delta leaves a row and a column at the frame's
// edge). The effects that recompute pixels start on the backdrop; for the others the test
// above shows that a frame without the picture is the backdrop.
TEST(Backdrop, EveryRunGoesFromTheBackdropToThePicture)
{
    for (const TSizes& s : {TSizes{8, 6, 8, 6, 5, 9}, TSizes{7, 5, 4, 3, 9, 2}}) {
        const auto picture = test::DistinctPicture(s.BW, s.BH);
        const auto backdrop = Backdrop(s.DW, s.DH);
        // The picture, over the backdrop where it is smaller than the control.
        auto isPicture = [&](const test::TFrameResult& frame) {
            for (std::int32_t y = 0; y < s.CH; ++y)
                for (std::int32_t x = 0; x < s.CW; ++x)
                    if (frame.At(x, y) != (x < s.BW && y < s.BH ? picture->ScanLine(y)[x] : Behind(*backdrop, x, y)))
                        return false;
            return true;
        };
        auto isBackdrop = [&](const test::TFrameResult& frame) {
            for (std::int32_t y = 0; y < s.CH; ++y)
                for (std::int32_t x = 0; x < s.CW; ++x)
                    if (frame.At(x, y) != Behind(*backdrop, x, y))
                        return false;
            return true;
        };
        for (const TEffectInfo& effect : Effects)
            for (const TAnimationModifier modifier : {amLeft, amRight, amUp, amDown})
                for (const bool reverse : {false, true}) {
                    TFrameSetup setup = test::FrameSetup(effect.Operation, s.CW, s.CH, modifier, reverse, 2);
                    setup.Background = static_cast<TColor>(Sentinel);
                    setup.Backdrop = backdrop.get();
                    const TEffectEnd end = effect.End({s.CW, s.CH, s.BW, s.BH, setup.Delta, modifier});
                    const auto p = static_cast<std::int32_t>(end.Finishing);
                    const auto first = RenderFrame(*picture, setup, -1);
                    EXPECT_FALSE(first.Finished) << Describe(effect, s, modifier, reverse, -1);
                    EXPECT_EQ(first.Progress, -1) << Describe(effect, s, modifier, reverse, -1);
                    EXPECT_TRUE(reverse ? isPicture(first) : isBackdrop(first)) << Describe(effect, s, modifier, reverse, -1);
                    const auto last = RenderFrame(*picture, setup, p);
                    ASSERT_TRUE(last.Finished) << Describe(effect, s, modifier, reverse, p);
                    EXPECT_TRUE(reverse ? isBackdrop(last) : isPicture(last)) << Describe(effect, s, modifier, reverse, p);
                    if ((effect.Operation == aoFade || effect.Operation == aoRGB) && !reverse) {
                        EXPECT_TRUE(isBackdrop(RenderFrame(*picture, setup, 0))) << Describe(effect, s, modifier, reverse, 0);
                    }
                }
    }
}

// Forward the value at P is backdrop + (picture - backdrop) * P / 255 per channel, rounded to
// the nearest integer; in reverse picture + (backdrop - picture) * P / 255. Checked on a table
// of byte pairs, every P from 0 to 255, on a picture long enough for the vector code (with
// every code the processor has), with a backdrop that covers only part of it (the background
// colour is behind the rest).
TEST(Backdrop, FadeCrossFadesEveryChannelByTheFormula)
{
    const std::vector<std::uint32_t> values = {0, 1, 2, 63, 127, 128, 129, 200, 254, 255};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (picture, behind) bytes
    for (const std::uint32_t a : values)
        for (const std::uint32_t b : values)
            pairs.emplace_back(a, b);
    const auto w = static_cast<std::int32_t>(pairs.size());
    const std::int32_t h = 3, covered = w - 7;  // the backdrop leaves the last 7 columns
    constexpr std::uint32_t background = 0x00FF8000;
    TBitmap picture, backdrop;
    picture.SetSize(w, h);
    backdrop.SetSize(covered, h);
    // Each channel gets the pair in its own arrangement, so that the channels differ.
    auto pixel = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; };
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const auto [a, b] = pairs[static_cast<std::size_t>((x + 17 * y) % w)];
            picture.ScanLine(y)[x] = pixel(a, b, 255 - a);
            if (x < covered)
                backdrop.ScanLine(y)[x] = pixel(b, a, 255 - b);
        }
    auto channel = [](std::uint32_t v, int shift) { return static_cast<std::int64_t>((v >> shift) & 0xFF); };
    // The nearest integer to from + (to - from) * p / 255, by exact rational arithmetic: the
    // value lies between from and to, so it is never negative.
    auto blend = [](std::int64_t from, std::int64_t to, std::int64_t p) {
        const std::int64_t twice = 2 * (from * 255 + (to - from) * p);
        return (twice + 255) / 510;
    };
    long mismatches = 0;
    test::ForEachVectorCode([&] {
        for (const bool reverse : {false, true}) {
            TFrameSetup setup = test::FrameSetup(aoFade, w, h, amLeft, reverse);
            setup.Background = static_cast<TColor>(background);
            setup.Backdrop = &backdrop;
            for (std::int32_t p = 0; p <= 255; ++p) {
                const auto frame = RenderFrame(picture, setup, p);
                for (std::int32_t y = 0; y < h; ++y)
                    for (std::int32_t x = 0; x < w; ++x) {
                        const std::uint32_t front = picture.ScanLine(y)[x];
                        const std::uint32_t back = x < covered ? backdrop.ScanLine(y)[x] : background;
                        for (const int shift : {0, 8, 16}) {
                            const std::int64_t a = channel(front, shift), b = channel(back, shift);
                            const std::int64_t expected = reverse ? blend(a, b, p) : blend(b, a, p);
                            if (channel(frame.At(x, y), shift) != expected && ++mismatches <= 5)
                                ADD_FAILURE() << (reverse ? "reverse" : "forward") << " P " << p << " at (" << x << ", "
                                              << y << ") shift " << shift << ": picture " << a << " behind " << b
                                              << " gives " << channel(frame.At(x, y), shift) << ", not " << expected;
                        }
                    }
            }
        }
    });
    EXPECT_EQ(mismatches, 0);
}

// RGB replaces the backdrop's channels one by one in the order chosen: at phase k the first
// k channels of the order are the picture's, the others what lies behind it.
TEST(Backdrop, RGBReplacesTheBackdropsChannelsInTheirOrder)
{
    constexpr std::uint32_t front = 0x00A1B2C3, back = 0x00D4E5F6, background = 0x00172839;
    struct TOrderCase {
        TRGBOrder Order;
        int Channels[3];  // shifts of red (16), green (8), blue (0), in the order's sequence
    };
    const TOrderCase orders[] = {{coRGB, {16, 8, 0}}, {coRBG, {16, 0, 8}}, {coGRB, {8, 16, 0}},
                                 {coGBR, {8, 0, 16}}, {coBRG, {0, 16, 8}}, {coBGR, {0, 8, 16}}};
    TBitmap picture, backdrop;
    picture.SetSize(4, 2);
    backdrop.SetSize(3, 2);  // the last column has the background behind it
    for (std::int32_t y = 0; y < 2; ++y) {
        std::fill_n(picture.ScanLine(y), 4, front);
        std::fill_n(backdrop.ScanLine(y), 3, back);
    }
    for (const TOrderCase& o : orders)
        for (const bool reverse : {false, true})
            for (std::int32_t p = 0; p <= 3; ++p) {
                TFrameSetup setup = test::FrameSetup(aoRGB, 4, 2, amLeft, reverse);
                setup.RGBOrder = o.Order;
                setup.Background = static_cast<TColor>(background);
                setup.Backdrop = &backdrop;
                const auto frame = RenderFrame(picture, setup, p);
                const int phase = reverse ? 3 - p : p;
                for (const std::int32_t x : {0, 3}) {
                    std::uint32_t expected = x < 3 ? back : background;
                    for (int k = 0; k < phase; ++k) {
                        const std::uint32_t mask = 0xFFu << o.Channels[k];
                        expected = (expected & ~mask) | (front & mask);
                    }
                    EXPECT_EQ(frame.At(x, 1), expected) << "order " << o.Order << (reverse ? " reverse" : "")
                                                        << " P " << p << " column " << x;
                }
            }
}

// Mosaic's blocks are those of the picture over the backdrop: sharp at the end, the backdrop
// beside a picture smaller than the control.
TEST(Backdrop, MosaicShowsBlocksOfThePictureOverTheBackdrop)
{
    const auto picture = test::PictureFromText({"abcd", "efgh"});
    const auto backdrop = test::PictureFromText({"ABCDEF", "GHIJKL", "MNOPQR"});
    TFrameSetup setup = test::FrameSetup(aoMosaic, 6, 4, amLeft, false, 1);
    setup.Backdrop = backdrop.get();
    EXPECT_EQ(RenderFrame(*picture, setup, 1).Text(), (std::vector<std::string>{"abcdEF", "efghKL", "MNOPQR", "......"}));
    // One level up: 3 x 2 blocks of 2 x 2, each the AND of what it covers.
    const auto blocks = RenderFrame(*picture, setup, 0);
    auto and4 = [](char a, char b, char c, char d) { return test::Ink(a) & test::Ink(b) & test::Ink(c) & test::Ink(d); };
    EXPECT_EQ(blocks.At(0, 0), and4('a', 'b', 'e', 'f'));
    EXPECT_EQ(blocks.At(5, 1), and4('E', 'F', 'K', 'L'));
    EXPECT_EQ(blocks.At(4, 3), and4('Q', 'R', '.', '.'));
}

// Without a backdrop Mosaic, Fade and RGB are as they were (the whole suite checks that for
// every effect); an empty backdrop counts as none.
TEST(Backdrop, AnEmptyBackdropIsNone)
{
    const auto picture = test::DistinctPicture(6, 4);
    const TBitmap empty;
    for (const TEffectInfo& effect : Effects)
        for (const int p : {-1, 0, 1, 2, 3}) {
            TFrameSetup setup = test::FrameSetup(effect.Operation, 7, 5, amLeft, false, 2);
            const auto without = RenderFrame(*picture, setup, p);
            setup.Backdrop = &empty;
            EXPECT_EQ(RenderFrame(*picture, setup, p).Text(), without.Text()) << effect.Name << " P " << p;
        }
}

} // namespace
} // namespace trelvix
