// The canvas's copy of columns each moved by its own amount.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ColumnPieces.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/graphics/Portability.h"
#include "platform/graphics/VectorCode.h"

namespace trelvix {

// Column x takes source pixel (x, y - b) at (x, y), b its shift, for the rows whose source
// row lies between the edges and inside the source bitmap, and whose row lies inside this
// one. Neighbouring columns with the same shift are one unscaled copy of the same source
// columns, so a run of them moves together. The runs are many and narrow (a few pixels) but
// tall, so they are copied a row at a time, left to right: one pass down both bitmaps, never
// a walk down a column. The runs cover distinct columns, and every pixel comes out as with
// one copy per column.
void TCanvas::CopyShiftedColumns(const TCanvas& source, std::int64_t left, std::int32_t top, std::int32_t bottom,
                                 const std::vector<std::int64_t>& shifts)
{
    // A copy within one bitmap reads from a snapshot: every column reads only its own pixels,
    // so one snapshot serves as well as one per column.
    TBitmap snapshot;
    const TBitmap* picture = &source.Bitmap();
    if (picture == &FBitmap) {
        snapshot.Assign(picture);
        picture = &snapshot;
    }
    const std::int64_t FW = FBitmap.Width(), FH = FBitmap.Height();
    const std::int64_t BW = picture->Width(), pictureRows = picture->Height();
    const std::int64_t rowsTop = std::max<std::int64_t>(std::min(top, bottom), 0);
    const std::int64_t rowsBottom = std::min<std::int64_t>(std::max(top, bottom), pictureRows);
    const std::int64_t right = std::min(FW, BW);
    const auto n = static_cast<std::int64_t>(shifts.size());
    if (rowsTop >= rowsBottom || FH <= 0 || left >= right || left <= -n) {
        FBitmap.Changed();
        return;
    }
    const std::int64_t first = std::max<std::int64_t>(-left, 0);      // the first shift used
    const std::int64_t last = std::min(n, right - left);              // past the last one
    // A shift beyond 2^40 moves a column far past any bitmap; clamping keeps sums in range.
    constexpr std::int64_t FarOut = std::int64_t{1} << 40;
    auto shiftOf = [&](std::int64_t i) { return std::clamp(shifts[static_cast<std::size_t>(i)], -FarOut, FarOut); };

    // Spans wider than a chunk are cut into pieces of a chunk at most, so that in the rows that
    // every span reaches a span is, but for the last of a chain, one fixed-size move.
    constexpr std::int64_t Chunk = ChunkPixels;
    struct TSpan {
        std::int64_t Left, Width, Shift, Top, Bottom;  // rows [Top, Bottom)
        std::int64_t Chunks;  // 1: one chunk's move of the fast copy; 0: copied exactly
    };
    std::vector<TSpan> spans;
    std::int64_t allTop = 0, allBottom = FH;  // the rows in which every span is drawn
    for (std::int64_t i = first; i < last;) {
        const std::int64_t shift = shiftOf(i);
        std::int64_t j = i + 1;
        while (j < last && shiftOf(j) == shift)
            ++j;
        const std::int64_t rowTop = std::max<std::int64_t>(rowsTop + shift, 0);
        const std::int64_t rowBottom = std::min(FH, rowsBottom + shift);
        if (rowTop < rowBottom) {
            for (std::int64_t piece = i; piece < j; piece += Chunk)
                spans.push_back({left + piece, std::min(Chunk, j - piece), shift, rowTop, rowBottom, 0});
            allTop = std::max(allTop, rowTop);
            allBottom = std::min(allBottom, rowBottom);
        }
        i = j;
    }
    if (spans.empty()) {
        FBitmap.Changed();
        return;
    }
    // In a row that every span reaches, the spans are copied left to right, so a span may
    // copy a whole chunk past its right edge: the spans that follow it overwrite those pixels.
    // That holds up to the end of the unbroken chain of spans that follows it (a span may be
    // missing where its column shows nothing at all).
    std::int64_t chainEnd = spans.back().Left + spans.back().Width;
    for (std::size_t k = spans.size(); k-- > 0;) {
        TSpan& span = spans[k];
        if (k + 1 < spans.size() && span.Left + span.Width != spans[k + 1].Left)
            chainEnd = span.Left + span.Width;
        if (span.Left + Chunk <= chainEnd)
            span.Chunks = 1;
    }

    // A bitmap kept as one colour is not filled with it first: each row is given the colour
    // where the spans leave it, group by group, just before the spans are copied over it (in
    // the rows that every span reaches, only between the spans), so every pixel is written
    // about once on its way to memory.
    const std::uint32_t* pictureBits = picture->Bits();
    const auto [frameBits, background] = TBitmapPixels::PixelsToDraw(FBitmap);
    std::int64_t lowest = spans.front().Shift;
    for (const TSpan& span : spans)
        lowest = std::min(lowest, span.Shift);

    // Row y reads source rows y - b for every shift b of the spans, so each source row is
    // needed piece by piece over that many rows. The spans are taken in groups a few hundred
    // columns wide, every group from the top row to the bottom one: the source rows a group
    // needs at once stay close at hand, and the rows it will need next are asked for in
    // advance (prefetching changes no pixel). A bitmap of a few hundred kilobytes stays in the
    // cache anyway. (At 1920 x 1080, groups of 512 columns took 2-5% less time than groups of
    // 256 with every vector code, and groups of 128 or 1024 more.)
    constexpr std::int64_t GroupWidth = 512, Ahead = 4;
    struct TGap {
        std::int64_t Left, Right;
    };
    std::vector<TGap> gaps;
    std::vector<TColumnPiece> pieces;
    const bool prefetch = FW * FH > 128 * 1024;
    // With vector code, two rows at a time where both are rows that every span reaches. (The
    // portable code, which copies them a row after the other, goes faster a row at a time,
    // and so do large bitmaps, whose rows wait on memory, with vectors of eight lanes or more.)
    const bool pairs = VectorCodeRuns() && (!prefetch || ColumnPiecesPairedOnLargeBitmaps());
    for (std::size_t g0 = 0; g0 < spans.size();) {
        std::size_t g1 = g0;
        const std::int64_t groupLeft = spans[g0].Left;
        while (g1 < spans.size() && spans[g1].Left - groupLeft < GroupWidth)
            ++g1;
        const std::int64_t width = spans[g1 - 1].Left + spans[g1 - 1].Width - groupLeft;
        // The columns that the group gives the background colour: from its first span (the
        // left edge for the first group) to the next group's (or the right edge).
        const std::int64_t fillLeft = g0 == 0 ? 0 : groupLeft;
        const std::int64_t fillRight = g1 == spans.size() ? FW : spans[g1].Left;
        // Of those, the columns that no span of the group covers.
        gaps.clear();
        std::int64_t covered = fillLeft;
        for (std::size_t k = g0; k < g1; ++k) {
            if (spans[k].Left > covered)
                gaps.push_back({covered, spans[k].Left});
            covered = std::max(covered, spans[k].Left + spans[k].Width);
        }
        if (covered < fillRight)
            gaps.push_back({covered, fillRight});
        // What the rows that every span reaches copy: each span a chunk, or exactly its
        // columns at the end of a chain.
        pieces.clear();
        for (std::size_t k = g0; k < g1; ++k)
            pieces.push_back({static_cast<std::int32_t>(spans[k].Left),
                              spans[k].Chunks == 1 ? 0 : static_cast<std::int32_t>(spans[k].Width),
                              spans[k].Left - spans[k].Shift * BW});
        for (std::int64_t y = 0; y < FH; ++y) {
            const std::int64_t next = y + Ahead - lowest;
            if (prefetch && next >= 0 && next < pictureRows)
                for (std::int64_t x = 0; x < width; x += Chunk)
                    PrefetchForRead(pictureBits + next * BW + groupLeft + x);
            if (prefetch && y + Ahead < FH)
                for (std::int64_t x = 0; x < width; x += Chunk)
                    PrefetchForWrite(frameBits + (y + Ahead) * FW + groupLeft + x);
            std::uint32_t* out = frameBits + y * FW;
            if (y >= allTop && y < allBottom) {
                if (background)
                    for (const TGap& gap : gaps)
                        std::fill(out + gap.Left, out + gap.Right, *background);
                if (pairs && y + 1 < allBottom) {
                    // The next row too, which every span reaches as well: the pieces are read
                    // once for both (its prefetches as the loop would have asked for them).
                    ++y;
                    if (prefetch && next + 1 >= 0 && next + 1 < pictureRows)
                        for (std::int64_t x = 0; x < width; x += Chunk)
                            PrefetchForRead(pictureBits + (next + 1) * BW + groupLeft + x);
                    if (prefetch && y + Ahead < FH)
                        for (std::int64_t x = 0; x < width; x += Chunk)
                            PrefetchForWrite(frameBits + (y + Ahead) * FW + groupLeft + x);
                    if (background)
                        for (const TGap& gap : gaps)
                            std::fill(out + FW + gap.Left, out + FW + gap.Right, *background);
                    CopyColumnPiecesTwoRows(out, static_cast<std::size_t>(FW), pictureBits + (y - 1) * BW,
                                            static_cast<std::size_t>(BW), pieces.data(), pieces.size());
                    continue;
                }
                CopyColumnPieces(out, pictureBits + y * BW, pieces.data(), pieces.size());
                continue;
            }
            if (background)
                std::fill(out + fillLeft, out + fillRight, *background);
            for (std::size_t k = g0; k < g1; ++k) {
                const TSpan& span = spans[k];
                if (y >= span.Top && y < span.Bottom)
                    CopyPixels(out + span.Left, pictureBits + (y - span.Shift) * BW + span.Left, span.Width);
            }
        }
        g0 = g1;
    }
    FBitmap.Changed();
}

} // namespace trelvix
