// Two checks that the effects with a direction and a stored end share, one row per effect: the
// backward play is the forward play run back from the end, and a repaint of the stopped
// control at the Progress its finishing paint stored draws the same frame, reporting the end
// again only where the end test is "at or past the end".
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;

// A picture in a control of CW x CH, played with Delta in each of `Modifiers`.
struct TMirrorLayout {
    Rows Picture;
    std::int32_t CW, CH;
    std::int32_t Delta = TFrameSetup{}.Delta;
    std::vector<TAnimationModifier> Modifiers = {amLeft, amRight, amUp, amDown};
};

// The end value of a layout played with a modifier.
using TMirrorEnd = std::int32_t (*)(const TBitmap& picture, const TMirrorLayout& layout, TAnimationModifier modifier);

// Half the smaller of the control's and the picture's extent along the motion (Crush, CrushReveal).
std::int32_t HalfSharedLength(const TBitmap& picture, const TMirrorLayout& l, TAnimationModifier modifier)
{
    return test::Horizontal(modifier) ? std::min(l.CW, picture.Width()) / 2 : std::min(l.CH, picture.Height()) / 2;
}

// The smaller of the control's and the picture's extent along the motion (MonoReveal).
std::int32_t SharedLength(const TBitmap& picture, const TMirrorLayout& l, TAnimationModifier modifier)
{
    return test::Horizontal(modifier) ? std::min(l.CW, picture.Width()) : std::min(l.CH, picture.Height());
}

// The picture's extent along the motion (Slider, Strip).
std::int32_t PictureLength(const TBitmap& picture, const TMirrorLayout&, TAnimationModifier modifier)
{
    return test::Horizontal(modifier) ? picture.Width() : picture.Height();
}

// Twice the picture's extent along the motion (MonoSlider).
std::int32_t TwicePictureLength(const TBitmap& picture, const TMirrorLayout& l, TAnimationModifier modifier)
{
    return 2 * PictureLength(picture, l, modifier);
}

// A control of CW x CH playing in each direction of `Reverses`: its paint at PastEnd finishes
// and stores End; a paint at BeforeEnd, where given, does not finish.
struct TRepaint {
    Rows Picture;
    std::int32_t CW, CH;
    TAnimationModifier Modifier;
    std::int32_t Delta;
    std::vector<bool> Reverses;
    std::int32_t PastEnd, End;
    std::optional<std::int32_t> BeforeEnd = std::nullopt;
};

struct TMirrorAndRepaintCase {
    const char* Name;
    TAnimationOperation Operation;
    std::vector<TMirrorLayout> Mirrors;  // none: the effect's reverse play is checked elsewhere
    TMirrorEnd MirrorEnd;
    TRepaint Repaint;
    // The paint at the end itself finishes: the backward play's paint at P = end, and the
    // repaint at the stored end.
    bool FinishesAtEnd;
};

void PrintTo(const TMirrorAndRepaintCase& c, std::ostream* os) { *os << c.Name; }

const std::int32_t DefaultDelta = TFrameSetup{}.Delta;  // for the effects that play without Delta

const Rows Wide = {"abcdef", "ghijkl"};                  // 6 x 2
const Rows Tall = {"ab", "cd", "ef", "gh", "ij", "kl"};  // 2 x 6
const Rows Big = {"abcdefgh", "ijklmnop", "qrstuvwx"};   // 8 x 3
const Rows Square = {"abcd", "efgh", "ijkl", "mnop"};    // 4 x 4
const Rows Small = {"abc", "def"};                       // 3 x 2
const Rows Low = {"abc", "def", "ghi"};                  // 3 x 3

const std::vector<TMirrorLayout> CrushLayouts = {{Wide, 6, 2}, {Tall, 2, 6}, {Big, 4, 2}, {{"abcde", "fghij"}, 7, 3}};

// Each layout with one modifier.
const std::vector<TMirrorLayout> StripeLayouts = {
    {Square, 4, 4, 1, {amLeft}}, {Square, 4, 4, 1, {amUp}},   {Small, 5, 3, 1, {amRight}},
    {Small, 5, 3, 2, {amDown}},  {Square, 3, 2, 1, {amLeft}}, {Low, 3, 5, 2, {amLeft}},
};

const std::vector<TMirrorAndRepaintCase> Cases = {
    {"Crush", aoCrush, CrushLayouts, HalfSharedLength, {Wide, 6, 2, amRight, DefaultDelta, {false, true}, 8, 3}, true},
    {"CrushReveal",
     aoCrushReveal,
     CrushLayouts,
     HalfSharedLength,
     {Tall, 2, 6, amUp, DefaultDelta, {false, true}, 8, 3},
     true},
    {"MonoReveal",
     aoMonoReveal,
     {{{"abcd", "efgh"}, 4, 2}, {{"ab"}, 4, 2}, {{"abcde", "fghij", "klmno"}, 3, 2}},
     SharedLength,
     {{"abcd", "efgh"}, 4, 2, amRight, DefaultDelta, {false, true}, 6, 4},
     true},
    {"MonoSlider",
     aoMonoSlider,
     {{Square, 4, 4, 1}, {Small, 5, 3, 1}, {Small, 5, 3, 2}, {Square, 3, 2, 1}},
     TwicePictureLength,
     {Square, 4, 4, amRight, 1, {false, true}, 10, 8},
     false},
    {"Slider", aoSlider, StripeLayouts, PictureLength, {Square, 4, 4, amLeft, 1, {false, true}, 9, 4}, false},
    {"Strip", aoStrip, StripeLayouts, PictureLength, {Square, 4, 4, amUp, 1, {false, true}, 7, 4}, false},
    {"Fade", aoFade, {}, nullptr, {{"ab", "cd"}, 2, 2, amLeft, DefaultDelta, {false}, 300, 255}, true},
    // A picture of four 2 x 2 blocks.
    {"Mosaic",
     aoMosaic,
     {},
     nullptr,
     {{"pqxy", "rszx", "ACEG", "CAGE"}, 4, 4, amLeft, 2, {false, true}, 7, 2},
     true},
    // P = 2 is not the end yet.
    {"RGB", aoRGB, {}, nullptr, {{"ab"}, 2, 1, amLeft, DefaultDelta, {false}, 4, 3, 2}, true},
};

// For P = 0 .. end the backward frame at P is the forward frame at end - P. The backward play
// reports the end at P = end when `finishesAtEnd`, and never otherwise.
void ExpectReverseMirrorsForward(const TBitmap& picture, int operation, std::int32_t cw, std::int32_t ch,
                                 TAnimationModifier modifier, std::int32_t delta, std::int32_t end, bool finishesAtEnd)
{
    for (std::int32_t p = 0; p <= end; ++p) {
        SCOPED_TRACE(::testing::Message() << "modifier " << modifier << " CW " << cw << " D " << delta << " P " << p);
        const auto backward = RenderFrame(picture, test::FrameSetup(operation, cw, ch, modifier, true, delta), p);
        const auto forward = RenderFrame(picture, test::FrameSetup(operation, cw, ch, modifier, false, delta), end - p);
        EXPECT_EQ(backward.Text(), forward.Text());
        EXPECT_EQ(backward.Finished, finishesAtEnd && p == end);
    }
}

// Paints at `pastEnd`, which must finish, then repaints at the Progress it stored (`end`): the
// frame stays and the end is reported again only when `finishesAgain`.
void ExpectRepaintAfterEnd(const TBitmap& picture, const TFrameSetup& setup, std::int32_t pastEnd, std::int32_t end,
                           bool finishesAgain)
{
    const auto last = RenderFrame(picture, setup, pastEnd);
    ASSERT_TRUE(last.Finished);
    const auto repaint = RenderFrame(picture, setup, last.Progress);
    EXPECT_EQ(repaint.Finished, finishesAgain);
    EXPECT_EQ(repaint.Progress, end);
    EXPECT_EQ(repaint.Text(), last.Text());
}

class MirrorAndRepaint : public ::testing::TestWithParam<TMirrorAndRepaintCase> {};

TEST_P(MirrorAndRepaint, ReverseRunsTheForwardPlayBackAndARepaintAfterTheEndKeepsTheFrame)
{
    const TMirrorAndRepaintCase& c = GetParam();
    for (const TMirrorLayout& l : c.Mirrors)
        for (const TAnimationModifier modifier : l.Modifiers) {
            const auto picture = PictureFromText(l.Picture);
            ExpectReverseMirrorsForward(*picture, c.Operation, l.CW, l.CH, modifier, l.Delta,
                                        c.MirrorEnd(*picture, l, modifier), c.FinishesAtEnd);
        }

    const TRepaint& r = c.Repaint;
    const auto picture = PictureFromText(r.Picture);
    for (const bool reverse : r.Reverses) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        const TFrameSetup setup = test::FrameSetup(c.Operation, r.CW, r.CH, r.Modifier, reverse, r.Delta);
        if (r.BeforeEnd) {
            EXPECT_FALSE(RenderFrame(*picture, setup, *r.BeforeEnd).Finished);
        }
        ExpectRepaintAfterEnd(*picture, setup, r.PastEnd, r.End, c.FinishesAtEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, MirrorAndRepaint, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace trelvix
