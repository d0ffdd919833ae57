#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"
#include "platform/graphics/PixelCopy.h"

namespace trelvix {

// The picture ripples: column i moves down by Delta × sin(Progress + i degrees), unscaled, so
// the columns follow one sine period every 360 columns with an amplitude of Delta pixels.
// Reverse and Modifier play no part. Ends at 359 degrees, still rippled.
void DrawWave(TDrawContext& c)
{
    FinishIfEnded(c, EndOfTurn(LayoutOf(c)));  // at 359 degrees
    const std::int32_t angle = c.Progress;
    const std::int64_t amplitude = c.Delta;
    const std::int64_t CH = c.ControlHeight;
    // Columns beyond the frame would draw nothing; the frame is the control's size here.
    const std::int64_t count = std::min<std::int64_t>(c.ControlWidth, c.Frame.Width());
    if (count <= 0)
        return;

    // Neighbouring columns with the same shift are one unscaled copy of the same picture
    // columns, so a run of them moves together. The runs are many and narrow (a few pixels)
    // but tall, so they are copied straight into the pixels a row at a time, left to right:
    // one pass down both bitmaps, never a walk down a column. The runs cover distinct
    // columns, and every pixel comes out as with one copy per column.
    struct TRun {
        std::int64_t Left, Right, Shift;
    };
    std::vector<std::int64_t> shifts(static_cast<std::size_t>(count));
    ScaledDegreeSines(amplitude, angle, 1, shifts.size(), shifts.data());
    std::vector<TRun> runs;
    runs.push_back({0, 1, shifts[0]});
    for (std::int64_t i = 1; i < count; ++i) {
        const std::int64_t shift = shifts[static_cast<std::size_t>(i)];
        if (shift == runs.back().Shift)
            runs.back().Right = i + 1;
        else
            runs.push_back({i, i + 1, shift});
    }

    // Column i: picture rect (i, 0, i + 1, CH - 1) to frame rect (i, b, i + 1, b + CH - 1),
    // an unscaled copy: frame pixel (i, y) takes picture pixel (i, y - b) for the rows
    // b <= y < b + CH - 1 that lie in the frame and whose picture row exists. Columns past
    // the picture's right edge keep their pixels, as the copy leaves them.
    const std::int64_t FW = c.Frame.Width(), FH = c.Frame.Height();
    const std::int64_t BW = c.PictureWidth();
    const std::int64_t rows = std::min<std::int64_t>(CH - 1, c.PictureHeight());  // picture rows copied
    const std::int64_t right = std::min({count, FW, BW});
    if (rows <= 0 || right <= 0 || FH <= 0)
        return;
    struct TSpan {
        std::int64_t Left, Width, Shift, Top, Bottom;  // frame rows [Top, Bottom)
        std::int64_t Chunks;  // 16-pixel moves of the fast copy; 0: copied exactly
    };
    std::vector<TSpan> spans;
    spans.reserve(runs.size());
    std::int64_t allTop = 0, allBottom = FH;  // the rows in which every span is drawn
    for (const TRun& run : runs) {
        const std::int64_t left = run.Left, width = std::min(run.Right, right) - run.Left;
        const std::int64_t top = std::max<std::int64_t>(run.Shift, 0);
        const std::int64_t bottom = std::min(FH, run.Shift + rows);
        if (width > 0 && top < bottom) {
            spans.push_back({left, width, run.Shift, top, bottom, 0});
            allTop = std::max(allTop, top);
            allBottom = std::min(allBottom, bottom);
        }
    }
    if (spans.empty())
        return;
    // In a row that every span reaches, the spans are copied left to right, so a span may
    // copy whole 16-pixel chunks past its right edge: the spans that follow it overwrite
    // those pixels. That holds up to the end of the unbroken chain of spans that follows it
    // (a span may be missing where its column shows nothing at all).
    constexpr std::int64_t Chunk = 16;
    std::int64_t chainEnd = spans.back().Left + spans.back().Width;
    for (std::size_t k = spans.size(); k-- > 0;) {
        TSpan& span = spans[k];
        if (k + 1 < spans.size() && span.Left + span.Width != spans[k + 1].Left)
            chainEnd = span.Left + span.Width;
        const std::int64_t chunks = (span.Width + Chunk - 1) / Chunk;
        if (span.Left + chunks * Chunk <= chainEnd)
            span.Chunks = chunks;
    }

    // A frame of one colour (the control's case) is not filled with it first: each row is
    // given the colour where the spans leave it, group by group, just before the spans are
    // copied over it, so every frame pixel is written once on its way to memory.
    const auto [frameBits, background] = c.Frame.PixelsToDraw();
    const std::uint32_t* pictureBits = c.Picture.Bits();
    const std::int64_t pictureRows = c.PictureHeight();
    std::int64_t lowest = spans.front().Shift;
    for (const TSpan& span : spans)
        lowest = std::min(lowest, span.Shift);

    // Frame row y reads picture rows y - b for every shift b of the amplitude's range, so
    // each picture row is needed piece by piece over that many frame rows. The spans are
    // taken in groups a few hundred columns wide, every group from the top row to the
    // bottom one: the picture rows a group needs at once stay close at hand, and the rows
    // it will need next are asked for in advance (prefetching changes no pixel).
    // A frame of a few hundred kilobytes stays in the cache anyway.
    constexpr std::int64_t GroupWidth = 256, Ahead = 4;
    const bool prefetch = FW * FH > 128 * 1024;
    for (std::size_t g0 = 0; g0 < spans.size();) {
        std::size_t g1 = g0;
        const std::int64_t left = spans[g0].Left;
        while (g1 < spans.size() && spans[g1].Left - left < GroupWidth)
            ++g1;
        const std::int64_t width = spans[g1 - 1].Left + spans[g1 - 1].Width - left;
        // The columns that the group gives the background colour: from its first span (the
        // frame's left edge for the first group) to the next group's (or the right edge).
        const std::int64_t fillLeft = g0 == 0 ? 0 : left;
        const std::int64_t fillRight = g1 == spans.size() ? FW : spans[g1].Left;
        for (std::int64_t y = 0; y < FH; ++y) {
            const std::int64_t next = y + Ahead - lowest;
            if (prefetch && next >= 0 && next < pictureRows)
                for (std::int64_t x = 0; x < width; x += Chunk)
                    __builtin_prefetch(pictureBits + next * BW + left + x, 0);
            if (prefetch && y + Ahead < FH)
                for (std::int64_t x = 0; x < width; x += Chunk)
                    __builtin_prefetch(frameBits + (y + Ahead) * FW + left + x, 1);
            std::uint32_t* out = frameBits + y * FW;
            if (background)
                std::fill(out + fillLeft, out + fillRight, *background);
            if (y >= allTop && y < allBottom) {
                for (std::size_t k = g0; k < g1; ++k) {
                    const TSpan& span = spans[k];
                    std::uint32_t* to = out + span.Left;
                    const std::uint32_t* from = pictureBits + (y - span.Shift) * BW + span.Left;
                    if (span.Chunks == 0) {
                        CopyPixels(to, from, span.Width);
                        continue;
                    }
                    for (std::int64_t n = 0; n < span.Chunks; ++n)
                        std::memcpy(to + n * Chunk, from + n * Chunk, Chunk * sizeof(std::uint32_t));
                }
                continue;
            }
            for (std::size_t k = g0; k < g1; ++k) {
                const TSpan& span = spans[k];
                if (y >= span.Top && y < span.Bottom)
                    CopyPixels(out + span.Left, pictureBits + (y - span.Shift) * BW + span.Left, span.Width);
            }
        }
        g0 = g1;
    }
    c.Frame.Changed();
}

} // namespace trelvix
