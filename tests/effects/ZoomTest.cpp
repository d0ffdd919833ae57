// Zoom: the whole picture area stretched into a rectangle growing from (or shrinking to) its
// centre.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "component/presets/Presets.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::PixelsOf;

test::TFrameResult Render(const TBitmap& picture, std::int32_t w, std::int32_t h, bool reverse, std::int32_t progress,
                          TAnimationModifier modifier = amLeft)
{
    // Delta plays no part.
    return test::RenderFrame(picture, test::FrameSetup(aoZoom, w, h, modifier, reverse, 0), progress);
}

struct TZoomCase {
    const char* Name;
    bool Reverse;
    std::int32_t Progress;
    Rows Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

void Check(const Rows& pictureText, std::int32_t w, std::int32_t h, const std::vector<TZoomCase>& cases)
{
    auto picture = test::PictureFromText(pictureText);
    for (const TZoomCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::ExpectOutcome(Render(*picture, w, h, c.Reverse, c.Progress), c.Expected, c.ProgressAfter, c.Finished);
    }
}

// A picture of 2 x 2 blocks, so that squeezing it to half size shows one pixel per block
// (the squeeze combines the pixels of a block, which are alike).
const Rows Blocks = {"aabb", "aabb", "ccdd", "ccdd"};
const Rows Blank4(4, "....");

// 4 x 4 picture area: Z = 2; J(1) is the 2 x 2 square in the middle, J(2) is empty.
TEST(Zoom, SquarePictureArea)
{
    const Rows half = {"....", ".ab.", ".cd.", "...."};
    Check(Blocks, 4, 4,
          {
              // J(3) is reversed on both axes while the picture rectangle is not: mirrored.
              {"forward, P = -1", false, -1, {"....", ".dc.", ".ba.", "...."}, -1, false},
              {"forward, P = 0", false, 0, Blank4, 0, false},
              {"forward, P = 1", false, 1, half, 1, false},
              {"forward, P = Z", false, 2, Blocks, 2, true},
              {"forward, past the end", false, 5, Blocks, 2, true},
              {"reverse, P = 0", true, 0, Blocks, 0, false},
              {"reverse, P = 1", true, 1, half, 1, false},
              {"reverse, P = Z", true, 2, Blank4, 2, true},
              {"reverse, past the end", true, INT32_MAX, Blank4, 2, true},
          });
    // Reverse at P = -1 enlarges the picture by one pixel on every side: frame pixels 0 to 3
    // take the picture's pixels 0, 1, 2, 2 on each axis.
    Check({"abcd", "efgh", "ijkl", "mnop"}, 4, 4,
          {{"reverse, P = -1", true, -1, {"abcc", "efgg", "ijkk", "ijkk"}, -1, false}});
}

// At the 32-bit limits of P the rectangle's edges lie beyond the 32-bit range; the copy keeps
// their scale, so the frame stays centred: a huge, mirrored (forward) or upright (reverse)
// enlargement whose middle sits on the middle of the picture.
TEST(Zoom, ProgressAtThe32BitLimitsKeepsTheCopyCentred)
{
    Check({"abcd", "efgh", "ijkl", "mnop"}, 4, 4,
          {
              {"forward, P = INT32_MIN", false, INT32_MIN, {"kkjj", "kkjj", "ggff", "ggff"}, INT32_MIN, false},
              {"reverse, P = INT32_MIN", true, INT32_MIN, {"ffgg", "ffgg", "jjkk", "jjkk"}, INT32_MIN, false},
          });
}

// A wide picture area (6 x 3, Z = 1) starts flattened into a strip along its centre line.
TEST(Zoom, WidePictureAreaStartsAsAStrip)
{
    const Rows wide = {"abbcdd", "abbcdd", "abbcdd"};
    const Rows strip = {"......", ".abcd.", "......"};
    Check(wide, 6, 3,
          {
              {"forward, P = 0", false, 0, strip, 0, false},
              {"forward, P = Z", false, 1, wide, 1, true},
              {"reverse, P = 0", true, 0, wide, 0, false},
              {"reverse, P = Z: the centre line stays", true, 1, strip, 1, true},
          });
}

// The effect plays inside the picture area (the top-left min(CW, BW) x min(CH, BH) region);
// Z comes from that area, not from the control.
TEST(Zoom, PictureAreaSmallerOrLargerThanTheControl)
{
    Check(Blocks, 8, 6,
          {
              {"small picture, P = 1", false, 1, {"........", ".ab.....", ".cd.....", "........", "........", "........"}, 1, false},
              {"small picture, P = Z", false, 2, {"aabb....", "aabb....", "ccdd....", "ccdd....", "........", "........"}, 2, true},
          });
    const Rows large = {"aabbxy", "aabbxy", "ccddxy", "ccddxy", "zzzzzz", "zzzzzz"};
    Check(large, 4, 4,
          {
              {"large picture, P = 1", false, 1, {"....", ".ab.", ".cd.", "...."}, 1, false},
              {"large picture, P = Z", false, 2, Blocks, 2, true},
          });
}

// A picture area less than two pixels high: Z = 0, every paint from P = 0 on is the last and
// shows the area unscaled.
TEST(Zoom, NoRoomForAnyStep)
{
    Check({"abcde"}, 5, 3,
          {
              {"forward", false, 0, {"abcde", ".....", "....."}, 0, true},
              {"reverse", true, 4, {"abcde", ".....", "....."}, 0, true},
          });
}

// The reverse frame at P is the forward frame at Z - P, for every P from 0 to Z; the modifier
// changes nothing.
TEST(Zoom, ReverseIsForwardPlayedBackwards)
{
    for (auto [w, h, bw, bh] : {std::array{9, 7, 9, 7}, std::array{12, 10, 9, 7}, std::array{6, 6, 10, 4}}) {
        auto picture = test::DistinctPicture(bw, bh);
        const std::int32_t Z = std::min(std::min(w, bw), std::min(h, bh)) / 2;
        for (std::int32_t p = 0; p <= Z; ++p) {
            SCOPED_TRACE("control " + std::to_string(w) + " x " + std::to_string(h) + ", picture " +
                         std::to_string(bw) + " x " + std::to_string(bh) + ", P " + std::to_string(p));
            const auto forward = PixelsOf(Render(*picture, w, h, false, Z - p));
            EXPECT_EQ(PixelsOf(Render(*picture, w, h, true, p)), forward);
            EXPECT_EQ(PixelsOf(Render(*picture, w, h, true, p, amDown)), forward);
        }
    }
}

// The demonstration program's preset (Steps = 2) on its 446 x 75 control: Z = 37, reached
// exactly at the 20th paint (P = -1, 1, 3, ..., 37), in both directions. Forward ends on the
// picture unscaled, reverse on the picture squeezed into the centre line, row 37.
TEST(Zoom, DemoPresetAnimation)
{
    const TEffectPreset& preset = PresetFor(aoZoom);
    auto picture = test::DemoLikePicture(446, 75);
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        int paints = 0;
        const test::TFrameResult r = test::PlayFromStart(preset.Steps, paints, [&](std::int32_t p) {
            return Render(*picture, 446, 75, reverse, p);
        });
        EXPECT_EQ(paints, 20);
        EXPECT_EQ(r.Progress, 37);
        if (!reverse) {
            EXPECT_EQ(PixelsOf(r), std::vector<std::uint32_t>(picture->Bits(), picture->Bits() + 446 * 75));
        } else {
            const std::uint32_t grey = picture->ScanLine(0)[0];
            EXPECT_EQ(r.At(100, 36), test::Ink('.'));
            EXPECT_EQ(r.At(100, 38), test::Ink('.'));
            EXPECT_EQ(r.At(36, 37), test::Ink('.'));
            EXPECT_EQ(r.At(37, 37), grey);
            EXPECT_EQ(r.At(408, 37), grey);
            EXPECT_EQ(r.At(409, 37), test::Ink('.'));
        }
    }
}

} // namespace
} // namespace trelvix
