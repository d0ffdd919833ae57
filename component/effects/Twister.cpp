#include <algorithm>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"

namespace trelvix {

namespace {

constexpr std::int32_t TwisterEnd = 359;

// The destination pixels [Begin, End) that a stretched line wrote.
struct TWritten {
    std::int64_t Begin = 0;
    std::int64_t End = 0;
    bool Empty() const { return Begin >= End; }
};

// One line of the twist, stretched exactly as the canvas's stretching copy stretches it:
// picture pixels [0, s) of the line (of which the first `available` exist) onto the
// `length` destination pixels from `first` on, turned over when `mirrored`. Destination pixel
// j takes the source span [j*s/length, max((j+1)*s/length, j*s/length + 1)), counted from the
// far end when mirrored, and combines the existing pixels of it by AND; a pixel without any
// keeps its colour. Destination pixels outside [0, limit) are clipped. Destination pixel p is
// out[p * step]. `src` holds one more pixel after the first `available`, of any value.
TWritten StretchLine(const std::uint32_t* src, std::int64_t available, std::int64_t s,
                     std::int64_t first, std::int64_t length, bool mirrored, std::uint32_t* out,
                     std::int64_t step, std::int64_t limit)
{
    const std::int64_t jBegin = std::max<std::int64_t>(0, -first);
    const std::int64_t jEnd = std::min(length, limit - first);
    if (jBegin >= jEnd || available <= 0 || s <= 0)
        return {};
    // a = j*s div length, advanced step by step: by `whole`, plus one when the remainder
    // overflows. A span is `shortest` or `shortest + 1` pixels long.
    const std::int64_t whole = s / length, part = s % length;
    const std::int64_t shortest = std::max<std::int64_t>(whole, 1);
    std::int64_t a = jBegin * s / length, rest = jBegin * s % length;

    if (available >= s) {
        // Every span lies within the picture: no clipping of spans.
        for (std::int64_t j = jBegin; j < jEnd; ++j) {
            std::int64_t next = a + whole;
            rest += part;
            if (rest >= length) {
                rest -= length;
                ++next;
            }
            const std::int64_t span = std::max<std::int64_t>(next - a, 1);
            const std::uint32_t* in = src + (mirrored ? s - a - span : a);
            std::uint32_t v = in[0];
            if (shortest > 1)  // the same for the whole line, so well predicted
                for (std::int64_t k = 1; k < shortest; ++k)
                    v &= in[k];
            v &= span > shortest ? in[shortest] : ~0u;  // in[shortest] is at most the spare pixel
            out[(first + j) * step] = v;
            a = next;
        }
        return {first + jBegin, first + jEnd};
    }

    // The picture ends within the line: spans are cut at its edge, and a destination pixel
    // whose span lies wholly beyond it is left alone. Spans move monotonically, so the
    // written pixels form one run.
    TWritten written;
    bool any = false;
    for (std::int64_t j = jBegin; j < jEnd; ++j) {
        std::int64_t next = a + whole;
        rest += part;
        if (rest >= length) {
            rest -= length;
            ++next;
        }
        const std::int64_t b = std::max(next, a + 1);
        const std::int64_t from = mirrored ? s - b : a;
        const std::int64_t to = std::min(mirrored ? s - a : b, available);
        if (from < to) {
            std::uint32_t v = src[from];
            for (std::int64_t k = from + 1; k < to; ++k)
                v &= src[k];
            out[(first + j) * step] = v;
            if (!any)
                written.Begin = first + j;
            written.End = first + j + 1;
            any = true;
        }
        a = next;
    }
    return written;
}

// The signed squeezed length c of a line at `angle` degrees out of a full extent `size`
// (negative: turned over), and where it starts: t = (size - c) div 2 centres it.
struct TTwistedLine {
    std::int64_t Length = 0;
    std::int64_t Start = 0;
    std::int64_t First() const { return std::min(Start, Start + Length); }  // lowest pixel
    std::int64_t Extent() const { return Length < 0 ? -Length : Length; }
};

std::vector<TTwistedLine> TwistedLines(std::int64_t count, std::int64_t size, std::int32_t angle,
                                       std::int32_t step)
{
    std::vector<TTwistedLine> lines(static_cast<std::size_t>(count));
    for (auto& line : lines) {
        line.Length = ScaledDegreeSine(size, angle);
        line.Start = (size - line.Length) / 2;
        angle = WrapAngle(angle, step);
    }
    return lines;
}

// amUp, amDown: row i of the picture, columns 0 to CW - 2, squeezed onto row i of the frame.
void TwistRows(TDrawContext& c, std::int32_t angle)
{
    TBitmap& frame = c.Frame;
    const std::int64_t FW = frame.Width(), CW = c.ControlWidth;
    const std::int64_t rows = std::min<std::int64_t>({c.ControlHeight, frame.Height(), c.PictureHeight()});
    const std::int64_t s = CW - 1;
    if (rows <= 0 || FW <= 0 || s <= 0)
        return;
    const std::int64_t available = std::min<std::int64_t>(s, c.PictureWidth());
    const std::vector<TTwistedLine> lines = TwistedLines(rows, CW, angle, c.Delta);
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    std::vector<std::uint32_t> source(static_cast<std::size_t>(available + 1), ~0u);
    for (std::int64_t i = 0; i < rows; ++i) {
        const TTwistedLine& line = lines[static_cast<std::size_t>(i)];
        if (line.Length == 0)
            continue;
        std::copy_n(pictureBits + i * c.PictureWidth(), available, source.begin());
        StretchLine(source.data(), available, s, line.First(), line.Extent(), line.Length < 0,
                    frameBits + i * FW, 1, FW);
    }
}

// amLeft, amRight: column i of the picture, rows 0 to CH - 2, squeezed onto column i of the
// frame. Columns are far apart in memory, so they are handled in narrow blocks, always
// walking rows: the block's picture columns are gathered into contiguous lines, stretched
// into a copy of the block's frame rows, and those rows are put back. Every frame pixel gets
// the value that the column's own stretching copy would give it.
void TwistColumns(TDrawContext& c, std::int32_t angle)
{
    TBitmap& frame = c.Frame;
    const std::int64_t FH = frame.Height(), CH = c.ControlHeight;
    const std::int64_t columns = std::min<std::int64_t>({c.ControlWidth, frame.Width(), c.PictureWidth()});
    const std::int64_t s = CH - 1;
    if (columns <= 0 || FH <= 0 || s <= 0)
        return;
    const std::int64_t available = std::min<std::int64_t>(s, c.PictureHeight());
    const std::vector<TTwistedLine> lines = TwistedLines(columns, CH, angle, c.Delta);
    const std::int64_t FW = frame.Width(), BW = c.PictureWidth();
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = c.Picture.Bits();

    constexpr std::int64_t Block = 32;
    const std::int64_t pitch = available + 1;  // a gathered line and its spare pixel
    std::vector<std::uint32_t> gathered(static_cast<std::size_t>(Block * pitch), ~0u);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(Block * FH));
    for (std::int64_t i0 = 0; i0 < columns; i0 += Block) {
        const std::int64_t n = std::min(Block, columns - i0);
        // The frame rows that the block's lines reach.
        std::int64_t top = FH, bottom = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const TTwistedLine& line = lines[static_cast<std::size_t>(i0 + k)];
            if (line.Length != 0) {
                top = std::min(top, std::max<std::int64_t>(line.First(), 0));
                bottom = std::max(bottom, std::min(line.First() + line.Extent(), FH));
            }
        }
        if (top >= bottom)
            continue;
        // A few rows at a time, so that each gathered line is written a cache line at once.
        constexpr std::int64_t Rows = 16;
        for (std::int64_t y0 = 0; y0 < available; y0 += Rows) {
            const std::int64_t y1 = std::min(y0 + Rows, available);
            for (std::int64_t k = 0; k < n; ++k) {
                const std::uint32_t* in = pictureBits + y0 * BW + i0 + k;
                std::uint32_t* out = gathered.data() + k * pitch;
                for (std::int64_t y = y0; y < y1; ++y, in += BW)
                    out[y] = *in;
            }
        }
        for (std::int64_t y = top; y < bottom; ++y)
            std::copy_n(frameBits + y * FW + i0, n, rows.begin() + y * Block);
        for (std::int64_t k = 0; k < n; ++k) {
            const TTwistedLine& line = lines[static_cast<std::size_t>(i0 + k)];
            if (line.Length != 0)
                StretchLine(gathered.data() + k * pitch, available, s, line.First(), line.Extent(),
                            line.Length < 0, rows.data() + k, Block, FH);
        }
        for (std::int64_t y = top; y < bottom; ++y)
            std::copy_n(rows.begin() + y * Block, n, frameBits + y * FW + i0);
    }
}

} // namespace

// The picture as a ribbon twisted about the control's middle line. Every column (amLeft,
// amRight) or row (amUp, amDown) is squeezed towards the middle by the sine of its own angle,
// which starts at Progress degrees and grows by Delta per line: column i takes picture rect
// (i, 0, i + 1, CH - 1) to frame rect (i, t, i + 1, t + c), row i takes (0, i, CW - 1, i + 1)
// to (t, i, t + c, i + 1); a negative c turns the line over, c = 0 leaves it empty. Reverse
// plays no part. Ends at 359 degrees with the ribbon still twisted.
void DrawTwister(TDrawContext& c)
{
    if (c.Progress >= TwisterEnd)
        c.FinishAt(TwisterEnd);
    if (c.Modifier == amLeft || c.Modifier == amRight)
        TwistColumns(c, c.Progress);
    else
        TwistRows(c, c.Progress);
    c.Frame.Changed();
}

} // namespace trelvix
