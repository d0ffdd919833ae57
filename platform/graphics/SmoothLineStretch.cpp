// The filtered line stretch (TCanvas::SmoothStretchColumns and SmoothStretchRows): columns
// (or rows) one pixel wide, each a filtered copy of its own (SmoothCopyRect), drawn together
// as the classic line stretch draws them: a line's spans are walked along it (TSpanWalk), and
// columns are read a block at a time into contiguous lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/LineStretch.h"
#include "platform/graphics/SmoothStretch.h"
#include "platform/graphics/VectorCode.h"

namespace trelvix {
namespace {

using smooth::TAveragers;
using smooth::TChannelSums;
using stretch::LinesWithin;
using stretch::Ordered;
using stretch::SourceOf;
using stretch::SourceRange;
using stretch::TLine;
using stretch::TLinesWithin;
using stretch::TSourceRange;

// Working memory kept from paint to paint (per thread, as every paint runs on one).
struct TLineWork {
    std::vector<std::uint32_t> Turned, Out;  // a line turned over; a line's destination pixels
    std::vector<std::int32_t> Lo, Span;      // per destination pixel, its span
    TAveragers Averagers;
};

TLineWork& LineWork()
{
    thread_local TLineWork work;
    return work;
}

// A line whose source pixels all exist, drawn into out[0 ... Count - 1].
void SmoothWholeLine(const smooth::TSmoothLine& line, TLineWork& work)
{
    if (VectorCodeRuns() && smooth::SmoothLineVector(line))
        return;
    work.Lo.resize(line.Count);
    work.Span.resize(line.Count);
    smooth::LineSpans(line, work.Lo.data(), work.Span.data());
    for (std::size_t j = 0; j < line.Count; ++j) {
        TChannelSums sum;
        for (std::int32_t k = work.Lo[j]; k < work.Lo[j] + work.Span[j]; ++k)
            sum.Add(line.Source[k]);
        line.Out[j] = sum.Average(work.Averagers.For(static_cast<std::uint64_t>(work.Span[j])));
    }
}

// One line, filtered: destination pixel j takes the average of its span [a_j, a_(j+1)) (one
// pixel at least; counted from the far end when mirrored) cut to the pixels [lo, hi) that
// exist, src[0] being pixel lo; a pixel whose cut span is empty keeps its colour. Destination
// pixels outside [0, limit) are clipped; pixel p is out[p * step].
void SmoothLine(const std::uint32_t* src, std::int64_t lo, std::int64_t hi, const TLine& line, std::uint32_t* out,
                std::int64_t step, std::int64_t limit)
{
    const std::int64_t jBegin = std::max<std::int64_t>(0, -line.First);
    const std::int64_t jEnd = std::min(line.Length, limit - line.First);
    if (jBegin >= jEnd || lo >= hi)
        return;
    TLineWork& work = LineWork();
    std::uint32_t* o = out + (line.First + jBegin) * step;
    if (lo <= line.S0 && line.S0 + line.S <= hi) {
        const std::uint32_t* in = src + (line.S0 - lo);
        if (line.Mirrored) {
            work.Turned.assign(std::make_reverse_iterator(in + line.S), std::make_reverse_iterator(in));
            in = work.Turned.data();
        }
        const auto n = static_cast<std::size_t>(jEnd - jBegin);
        if (step == 1) {
            SmoothWholeLine({in, line.S, line.Length, jBegin, n, o}, work);
        } else {
            work.Out.resize(n);
            SmoothWholeLine({in, line.S, line.Length, jBegin, n, work.Out.data()}, work);
            for (const std::uint32_t pixel : work.Out) {
                *o = pixel;
                o += step;
            }
        }
        return;
    }
    // The existing pixels end within the line: spans are cut at their edges.
    TSpanWalk walk(static_cast<std::uint64_t>(line.S), static_cast<std::uint64_t>(line.Length),
                   static_cast<std::uint64_t>(jBegin));
    for (std::int64_t j = jBegin; j < jEnd; ++j, o += step) {
        const auto a = static_cast<std::int64_t>(walk.A);
        walk.Step();
        const std::int64_t b = std::max(static_cast<std::int64_t>(walk.A), a + 1);
        const std::int64_t from = std::max(line.Mirrored ? line.S0 + line.S - b : line.S0 + a, lo);
        const std::int64_t to = std::min(line.Mirrored ? line.S0 + line.S - a : line.S0 + b, hi);
        if (from >= to)
            continue;
        TChannelSums sum;
        for (std::int64_t k = from; k < to; ++k)
            sum.Add(src[k - lo]);
        *o = sum.Average(work.Averagers.For(static_cast<std::uint64_t>(to - from)));
    }
}

// Rows: each line is a row of both bitmaps, walked along memory.
void SmoothRows(TBitmap& frame, const TBitmap& picture, std::int64_t y0, std::span<const TLineCopy> lines)
{
    const std::int64_t FW = frame.Width(), BW = picture.Width();
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = picture.Bits();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TLine line = Ordered(lines[k]);
        const auto [lo, hi] = SourceRange(line, BW);
        const std::int64_t y = y0 + static_cast<std::int64_t>(k);
        if (lo < hi)
            SmoothLine(pictureBits + y * BW + lo, lo, hi, line, frameBits + y * FW, 1, FW);
    }
}

// A whole block of columns whose lines all read existing pixels only ([lo, hi), gathered
// pitch pixels apart): each line is drawn into a line of its own and the block's lines are
// put back into the frame rows [top, bottom) by the vector code. False, drawing nothing,
// where a line reads beyond the existing pixels or the vector code does not run.
bool SmoothBlockTogether(const std::uint32_t* gathered, std::int64_t pitch, std::int64_t lo, std::int64_t hi,
                         std::span<const TLineCopy> lines, std::uint32_t* frame, std::int64_t FW, std::int64_t FH,
                         std::int64_t top, std::int64_t bottom)
{
    constexpr std::int64_t Block = smooth::ColumnBlock;
    std::int32_t begin[Block], end[Block];
    for (std::int64_t k = 0; k < Block; ++k) {
        const TLine line = Ordered(lines[static_cast<std::size_t>(k)]);
        begin[k] = end[k] = 0;
        if (line.Length == 0 || line.S == 0)
            continue;
        if (line.S0 < lo || line.S0 + line.S > hi)
            return false;
        begin[k] = static_cast<std::int32_t>(std::max<std::int64_t>(line.First, 0));
        end[k] = static_cast<std::int32_t>(std::max<std::int64_t>(std::min(line.First + line.Length, FH), begin[k]));
    }
    thread_local std::vector<std::uint32_t> drawn;
    drawn.resize(static_cast<std::size_t>(Block * FH));
    for (std::int64_t k = 0; k < Block; ++k) {
        if (begin[k] < end[k]) {
            const TLine line = Ordered(lines[static_cast<std::size_t>(k)]);
            SmoothLine(gathered + k * pitch, lo, hi, line, drawn.data() + k * FH, 1, FH);
        }
    }
    return smooth::PutColumnsVector({drawn.data(), FH, begin, end, frame, static_cast<std::size_t>(FW), top, bottom});
}

// Columns: they are far apart in memory, so they are handled in narrow blocks, always walking
// rows: the block's source columns are read into contiguous lines, filtered into a copy of
// the block's frame rows, and those rows are put back.
void SmoothColumns(TBitmap& frame, const TBitmap& picture, std::int64_t x0, std::span<const TLineCopy> lines)
{
    const std::int64_t FW = frame.Width(), FH = frame.Height();
    const std::int64_t BW = picture.Width(), BH = picture.Height();
    std::uint32_t* frameBits = frame.Bits();
    const std::uint32_t* pictureBits = picture.Bits();
    const auto columns = static_cast<std::int64_t>(lines.size());
    // A block's row of pixels is a cache line.
    constexpr std::int64_t Block = smooth::ColumnBlock;
    thread_local std::vector<std::uint32_t> gathered, rows;
    rows.resize(static_cast<std::size_t>(Block * FH));
    for (std::int64_t i0 = 0; i0 < columns; i0 += Block) {
        const std::int64_t n = std::min(Block, columns - i0);
        const std::int64_t x = x0 + i0;
        // The source rows that the block's lines read, and the frame rows they reach.
        std::int64_t lo = BH, hi = 0, top = FH, bottom = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const TLine line = Ordered(lines[static_cast<std::size_t>(i0 + k)]);
            if (const TSourceRange r = SourceRange(line, BH); r.Lo < r.Hi) {
                lo = std::min(lo, r.Lo);
                hi = std::max(hi, r.Hi);
                top = std::min(top, std::max<std::int64_t>(line.First, 0));
                bottom = std::max(bottom, std::min(line.First + line.Length, FH));
            }
        }
        if (lo >= hi || top >= bottom)
            continue;
        const std::int64_t pitch = hi - lo;
        gathered.resize(static_cast<std::size_t>(Block * pitch));
        const smooth::TColumnBlock columnBlock{pictureBits + lo * BW + x, static_cast<std::size_t>(BW), pitch,
                                               gathered.data(), pitch};
        if (n < Block || !VectorCodeRuns() || !smooth::GatherColumnsVector(columnBlock)) {
            for (std::int64_t y = lo; y < hi; ++y) {
                const std::uint32_t* in = pictureBits + y * BW + x;
                for (std::int64_t k = 0; k < n; ++k)
                    gathered[static_cast<std::size_t>(k * pitch + y - lo)] = in[k];
            }
        }
        if (n == Block && VectorCodeRuns() &&
            SmoothBlockTogether(gathered.data(), pitch, lo, hi, lines.subspan(static_cast<std::size_t>(i0), Block),
                                frameBits + x, FW, FH, top, bottom))
            continue;
        // Whole blocks copy a fixed number of pixels, which the compiler does without a call
        // (a memcpy of a known size; a copy of possibly overlapping pixels is a call).
        const auto copyRows = [&](auto copy) {
            for (std::int64_t y = top; y < bottom; ++y)
                copy(frameBits + y * FW + x, rows.data() + y * Block);
        };
        if (n == Block)
            copyRows([](const std::uint32_t* frameRow, std::uint32_t* row) {
                std::memcpy(row, frameRow, sizeof(std::uint32_t) * Block);
            });
        else
            copyRows([n](const std::uint32_t* frameRow, std::uint32_t* row) { std::copy_n(frameRow, n, row); });
        for (std::int64_t k = 0; k < n; ++k) {
            const TLine line = Ordered(lines[static_cast<std::size_t>(i0 + k)]);
            const TSourceRange r = SourceRange(line, BH);
            const std::int64_t from = std::max(r.Lo, lo), to = std::min(r.Hi, hi);
            if (from < to)
                SmoothLine(gathered.data() + k * pitch + (from - lo), from, to, line, rows.data() + k, Block, FH);
        }
        if (n == Block)
            copyRows([](std::uint32_t* frameRow, const std::uint32_t* row) {
                std::memcpy(frameRow, row, sizeof(std::uint32_t) * Block);
            });
        else
            copyRows([n](std::uint32_t* frameRow, const std::uint32_t* row) { std::copy_n(row, n, frameRow); });
    }
}

} // namespace

void TCanvas::SmoothStretchColumns(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& all)
{
    const std::span<const TLineCopy> lines(all);
    TBitmap snapshot;
    const TBitmap& picture = SourceOf(source, FBitmap, snapshot);
    const TLinesWithin within = LinesWithin(first, lines, std::min(FBitmap.Width(), picture.Width()));
    if (!within.Empty() && FBitmap.Height() > 0)
        SmoothColumns(FBitmap, picture, first + static_cast<std::int64_t>(within.Begin),
                      lines.subspan(within.Begin, within.End - within.Begin));
    FBitmap.Changed();
}

void TCanvas::SmoothStretchRows(const TCanvas& source, std::int64_t first, const std::vector<TLineCopy>& all)
{
    const std::span<const TLineCopy> lines(all);
    TBitmap snapshot;
    const TBitmap& picture = SourceOf(source, FBitmap, snapshot);
    const TLinesWithin within = LinesWithin(first, lines, std::min(FBitmap.Height(), picture.Height()));
    if (!within.Empty() && FBitmap.Width() > 0)
        SmoothRows(FBitmap, picture, first + static_cast<std::int64_t>(within.Begin),
                   lines.subspan(within.Begin, within.End - within.Begin));
    FBitmap.Changed();
}

} // namespace trelvix
