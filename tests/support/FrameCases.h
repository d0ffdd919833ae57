#pragma once
// What the effects' tests share: one table row of frame cases and its check, the setup of a
// control playing one effect, the end of an animation, masks and pixel lists of frames, and
// playing an animation from its start.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Fixtures.h"

namespace trelvix::test {

// A picture, the control's size and settings, a Progress, and the frame and state expected
// after painting it. Rows of effects that ignore Delta leave it out (it stays at the
// TFrameSetup default); rows of effects without a direction also leave out Reverse.
struct TFrameCase {
    using Rows = std::vector<std::string>;

    TFrameCase(const char* name, Rows picture, std::int32_t cw, std::int32_t ch, TAnimationModifier modifier,
               bool reverse, std::int32_t delta, std::int32_t p, Rows frame, std::int32_t progressAfter,
               bool finished)
        : Name(name), Picture(std::move(picture)), CW(cw), CH(ch), Modifier(modifier), Reverse(reverse),
          Delta(delta), P(p), Frame(std::move(frame)), ProgressAfter(progressAfter), Finished(finished)
    {
    }

    TFrameCase(const char* name, Rows picture, std::int32_t cw, std::int32_t ch, TAnimationModifier modifier,
               bool reverse, std::int32_t p, Rows frame, std::int32_t progressAfter, bool finished)
        : TFrameCase(name, std::move(picture), cw, ch, modifier, reverse, TFrameSetup{}.Delta, p, std::move(frame),
                     progressAfter, finished)
    {
    }

    TFrameCase(const char* name, Rows picture, std::int32_t cw, std::int32_t ch, TAnimationModifier modifier,
               std::int32_t p, Rows frame, std::int32_t progressAfter, bool finished)
        : TFrameCase(name, std::move(picture), cw, ch, modifier, TFrameSetup{}.Reverse, p, std::move(frame),
                     progressAfter, finished)
    {
    }

    const char* Name;
    Rows Picture;
    std::int32_t CW, CH;
    TAnimationModifier Modifier;
    bool Reverse;
    std::int32_t Delta;
    std::int32_t P;
    Rows Frame;
    std::int32_t ProgressAfter;
    bool Finished;
};

inline void PrintTo(const TFrameCase& c, std::ostream* os) { *os << c.Name; }

// Whether the modifier moves along the rows (amLeft, amRight) rather than the columns.
inline bool Horizontal(TAnimationModifier modifier) { return modifier == amLeft || modifier == amRight; }

// The setup of a cw x ch control playing `operation`; the other settings keep their defaults.
inline TFrameSetup FrameSetup(int operation, std::int32_t cw, std::int32_t ch, TAnimationModifier modifier,
                              bool reverse, std::int32_t delta = TFrameSetup{}.Delta)
{
    TFrameSetup setup;
    setup.Width = cw;
    setup.Height = ch;
    setup.Operation = operation;
    setup.Modifier = modifier;
    setup.Reverse = reverse;
    setup.Delta = delta;
    return setup;
}

inline TFrameSetup FrameSetup(int operation, const TFrameCase& c)
{
    return FrameSetup(operation, c.CW, c.CH, c.Modifier, c.Reverse, c.Delta);
}

// A paint's outcome: `shown` (the frame as text, or a mask of it) is `expected`, and the paint
// left Progress = `progressAfter` and reported the end exactly when `finished`.
inline void ExpectOutcome(const std::vector<std::string>& shown, const std::vector<std::string>& expected,
                          const TFrameResult& r, std::int32_t progressAfter, bool finished)
{
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(r.Progress, progressAfter);
    EXPECT_EQ(r.Finished, finished);
}

// The same, with the frame read back as text.
inline void ExpectOutcome(const TFrameResult& r, const std::vector<std::string>& frame, std::int32_t progressAfter,
                          bool finished)
{
    ExpectOutcome(r.Text(), frame, r, progressAfter, finished);
}

// Renders the row's frame with `operation` and compares text, Progress and the end.
inline void ExpectFrame(int operation, const TFrameCase& c)
{
    auto picture = PictureFromText(c.Picture);
    ExpectOutcome(RenderFrame(*picture, FrameSetup(operation, c), c.P), c.Frame, c.ProgressAfter, c.Finished);
}

// Every pixel of a bitmap, row by row.
inline std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap)
{
    const std::uint32_t* bits = bitmap.Bits();
    return bits ? std::vector<std::uint32_t>(bits, bits + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height())
                : std::vector<std::uint32_t>{};
}

inline std::vector<std::uint32_t> PixelsOf(const TFrameResult& r) { return PixelsOf(*r.Surface); }

// '#' where the frame shows the picture's own pixel, '.' where it shows the background.
inline std::vector<std::string> MaskOf(const TFrameResult& r, const TBitmap& picture)
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < r.Surface->Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < r.Surface->Width(); ++x) {
            const std::uint32_t p = r.At(x, y);
            const bool own = x < picture.Width() && y < picture.Height() && p == picture.ScanLine(y)[x];
            row += own ? '#' : p == Ink('.') ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A mask with '#' and '.' swapped (anything else stays).
inline std::vector<std::string> Complement(std::vector<std::string> mask)
{
    for (std::string& row : mask)
        for (char& ch : row)
            ch = ch == '#' ? '.' : ch == '.' ? '#' : ch;
    return mask;
}

// A paint near the end: at `Progress` it reports the end or not, and leaves ProgressAfter.
struct TEndCase {
    std::int32_t Progress;
    bool Finished;
    std::int32_t ProgressAfter;
};

// Paints each case with `setup`; a paint that finishes shows the same pixels as the one at `end`.
inline void ExpectEndCases(const TBitmap& picture, const TFrameSetup& setup, std::int32_t end,
                           std::span<const TEndCase> cases)
{
    const auto atEnd = PixelsOf(RenderFrame(picture, setup, end));
    for (const TEndCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "P " << c.Progress);
        const TFrameResult r = RenderFrame(picture, setup, c.Progress);
        EXPECT_EQ(r.Finished, c.Finished);
        EXPECT_EQ(r.Progress, c.ProgressAfter);
        if (c.Finished) {
            EXPECT_EQ(PixelsOf(r), atEnd);
        }
    }
}

// Plays an animation as the control's timer does: paints at P = -1, then Steps further each
// time, until a paint reports the end (or 1000 paints). Returns the last paint's result and
// counts the paints in `paints`.
template <class Paint>
TFrameResult PlayFromStart(std::int32_t steps, int& paints, Paint paint)
{
    std::int32_t p = -1;
    paints = 0;
    TFrameResult r;
    do {
        r = paint(p);
        ++paints;
        p += steps;
    } while (!r.Finished && paints < 1000);
    return r;
}

} // namespace trelvix::test
