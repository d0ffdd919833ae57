#include <gtest/gtest.h>

#include <vector>

#include "component/FrameComposition.h"
#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"
#include "component/effects/Twister.h"
#include "tests/support/EffectReferences.h"
#include "tests/support/FrameCases.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::RenderFrame;
using test::TFrameSetup;
using Rows = std::vector<std::string>;
using test::PixelsOf;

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
                ASSERT_EQ(batch[i], test::ReferenceSine(c.scale, angle)) << c.scale << " " << c.angle << " " << i;
                angle = WrapAngle(angle, c.step);
            }
        }
}

TEST(Twister, TheAngleWrapsAroundTheSigned32BitRange)
{
    EXPECT_EQ(WrapAngle(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapAngle(INT32_MIN, -1), INT32_MAX);
    EXPECT_EQ(WrapAngle(100, INT32_MAX), INT32_MIN + 99);
}

// ---- The lines are drawn straight into the pixels; they must come out exactly as the
// canvas's stretching copy, one copy per line, draws them.

// Paints with one choice of the code that draws the columns, and restores the one before.
class TTwisterCodeChoice {
public:
    explicit TTwisterCodeChoice(TTwisterCode code) : FBefore(SetTwisterCode(code)) {}
    ~TTwisterCodeChoice() { SetTwisterCode(FBefore); }
    TTwisterCodeChoice(const TTwisterCodeChoice&) = delete;
    TTwisterCodeChoice& operator=(const TTwisterCodeChoice&) = delete;

private:
    TTwisterCode FBefore;
};

const char* CodeName(TTwisterCode code)
{
    return code == TTwisterCode::Fastest ? "fastest code" : "portable code";
}

// Both codes: the fastest this processor runs (vector code where it has AVX-512) and the
// portable one, which every other processor runs.
TEST(Twister, LinesMatchOneStretchingCopyPerLine)
{
    struct Size {
        std::int32_t w, h;
    };
    // Controls of block widths and a tail (33, 257 = 8 x 32 + 1; 16, 17, 129, 145 for
    // blocks of 16 in passes of 64), taller than the picture, and one or two rows or
    // columns. Heights from 1 to 161 give spans of one, two, three or four and more pixels
    // with every Delta; pictures exactly CH - 1 (the rows that lines take) and CH - 2 tall.
    const Size pictures[] = {{23, 17}, {8, 5}, {70, 90}, {1, 1}, {300, 200}, {150, 64}};
    const Size controls[] = {{23, 17}, {16, 40}, {90, 12}, {3, 2}, {130, 150}, {257, 161}, {33, 1},
                             {1, 33},  {17, 18}, {24, 19}, {16, 2}, {145, 65}, {129, 66}, {40, 3}};
    const std::int32_t deltas[] = {1, 7, 90, -13, 360, 1000003, INT32_MAX};
    const std::int32_t progresses[] = {-1, 0, 45, 181, 359, INT32_MIN};
    for (TTwisterCode code : {TTwisterCode::Fastest, TTwisterCode::Portable}) {
        const TTwisterCodeChoice choice(code);
        for (const Size& p : pictures) {
            const auto picture = test::DistinctPicture(p.w, p.h);
            for (const Size& s : controls)
                for (TAnimationModifier modifier : {amLeft, amUp})
                    for (std::int32_t delta : deltas)
                        for (std::int32_t progress : progresses) {
                            const TFrameSetup setup = Twister(s.w, s.h, modifier, delta);
                            const auto expected = test::ReferenceSurface(*picture, setup, progress);
                            const test::TFrameResult r = RenderFrame(*picture, setup, progress);
                            ASSERT_EQ(PixelsOf(*r.Surface), PixelsOf(*expected))
                                << CodeName(code) << " picture " << p.w << "x" << p.h << " control " << s.w << "x"
                                << s.h << " modifier " << modifier << " delta " << delta << " progress " << progress;
                        }
        }
    }
}

TEST(Twister, TheCodeChoiceIsKeptUntilChangedAgain)
{
    const TTwisterCode before = SetTwisterCode(TTwisterCode::Portable);
    EXPECT_EQ(SetTwisterCode(TTwisterCode::Fastest), TTwisterCode::Portable);
    EXPECT_EQ(SetTwisterCode(before), TTwisterCode::Fastest);
}

// One paint of the columns straight onto `frame`, whatever its size and pixels, with the code
// `code`; the frame's pixels afterwards.
std::vector<std::uint32_t> TwistOnto(TTwisterCode code, const TBitmap& picture, const TBitmap& frame,
                                     std::int32_t cw, std::int32_t ch, std::int32_t delta, std::int32_t progress)
{
    const TTwisterCodeChoice choice(code);
    TBitmap copy;
    copy.Assign(&frame);
    TDrawContext context{copy, picture, cw, ch, delta, amLeft, false, clBlack, coRGB, progress};
    DrawTwister(context);
    return PixelsOf(copy);
}

// Sizes beyond the reference's reach: several strips of columns, bands of rows, and frames
// that are not the control's size (lines cut at the frame's bottom, or rows below every line)
// or not one colour (every pixel outside the lines stays as it was). The portable code
// matches the canvas's copies above; the vector code must match it pixel for pixel.
TEST(Twister, VectorCodeDrawsWhatThePortableCodeDraws)
{
    if (!TwisterHasVectorCode())
        GTEST_SKIP() << "this processor runs the portable code only";
    struct Case {
        std::int32_t cw, ch;    // the control
        std::int32_t fw, fh;    // the frame
        std::int32_t pw, ph;    // the picture
    } cases[] = {
        {446, 75, 446, 75, 446, 75},       // the demonstration program's size
        {1000, 300, 1000, 300, 1000, 300}, // passes of 64 columns and a tail of 40
        {200, 700, 200, 700, 200, 700},    // bands of 256 rows and a tail; runs from later bands on
        {130, 600, 130, 640, 130, 599},    // the same, with rows below every line
        {300, 260, 300, 200, 310, 280},    // the frame cuts lines at its bottom
        {300, 260, 290, 330, 300, 259},    // rows below every line; a narrower frame
        {129, 2, 129, 2, 129, 1},          // lines of one source pixel
        {160, 3, 160, 3, 160, 2},          // three, two or one pixel from two
    };
    for (const Case& c : cases) {
        const auto picture = test::DistinctPicture(c.pw, c.ph);
        // A frame of distinct pixels, none of them the picture's.
        const auto frame = test::DistinctPicture(c.fw, c.fh);
        std::uint32_t* bits = frame->Bits();
        for (std::size_t i = 0; i < static_cast<std::size_t>(c.fw) * c.fh; ++i)
            bits[i] ^= 0x400000u;
        for (std::int32_t delta : {1, 7, -13, 90, 1000003})
            for (std::int32_t progress = -1; progress < 360; progress += delta == 1 ? 10 : 47) {
                SCOPED_TRACE(::testing::Message() << "control " << c.cw << "x" << c.ch << " frame " << c.fw << "x"
                                                  << c.fh << " picture " << c.pw << "x" << c.ph << " delta "
                                                  << delta << " progress " << progress);
                ASSERT_EQ(TwistOnto(TTwisterCode::Fastest, *picture, *frame, c.cw, c.ch, delta, progress),
                          TwistOnto(TTwisterCode::Portable, *picture, *frame, c.cw, c.ch, delta, progress));
            }
    }
}

} // namespace
} // namespace trelvix
