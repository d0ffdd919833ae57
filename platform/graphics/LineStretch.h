#pragma once
// The vector code behind TCanvas::StretchColumns, and what it shares with the portable code
// and with the filtered line stretch (SmoothLineStretch.cpp).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace trelvix::stretch {

// Where a line lands along its column: its lowest destination pixel, and how many it covers.
inline std::int64_t DestinationFirst(const TLineCopy& line) { return std::min(line.Dst1, line.Dst2); }
inline std::int64_t DestinationExtent(const TLineCopy& line)
{
    return std::int64_t{std::max(line.Dst1, line.Dst2)} - std::min(line.Dst1, line.Dst2);
}

// A line with its edges put in order: source pixels [S0, S0 + S) of the line onto destination
// pixels [First, First + Length), turned over when Mirrored.
struct TLine {
    std::int64_t S0 = 0, S = 0;
    std::int64_t First = 0, Length = 0;
    bool Mirrored = false;
};

inline TLine Ordered(const TLineCopy& c)
{
    TLine line;
    line.S0 = std::min(c.Src1, c.Src2);
    line.S = std::int64_t{std::max(c.Src1, c.Src2)} - line.S0;
    line.First = DestinationFirst(c);
    line.Length = DestinationExtent(c);
    line.Mirrored = (c.Dst2 < c.Dst1) != (c.Src2 < c.Src1);
    return line;
}

// The source pixels [lo, hi) of a line that exist in a source `size` pixels long: empty when
// the line draws nothing.
struct TSourceRange {
    std::int64_t Lo = 0, Hi = 0;
};

inline TSourceRange SourceRange(const TLine& line, std::int64_t size)
{
    if (line.Length == 0 || line.S == 0)
        return {};
    return {std::max<std::int64_t>(line.S0, 0), std::min(line.S0 + line.S, size)};
}

// The lines of `lines` that fall on positions [0, limit) when line i lies at first + i:
// [Begin, End) of `lines`, at positions from Begin + first on.
struct TLinesWithin {
    std::size_t Begin = 0, End = 0;
    bool Empty() const { return Begin >= End; }
};

inline TLinesWithin LinesWithin(std::int64_t first, std::span<const TLineCopy> lines, std::int64_t limit)
{
    const auto n = static_cast<std::int64_t>(lines.size());
    if (first >= limit || first <= -n)
        return {};
    return {static_cast<std::size_t>(std::max<std::int64_t>(-first, 0)),
            static_cast<std::size_t>(std::min(n, limit - first))};
}

// A copy within one bitmap reads from a snapshot: every line reads only its own column (or
// row), so one snapshot serves as well as one per line.
inline const TBitmap& SourceOf(const TCanvas& source, const TBitmap& target, TBitmap& snapshot)
{
    if (&source.Bitmap() != &target)
        return source.Bitmap();
    snapshot.Assign(&target);
    return snapshot;
}

// Frame column i (i < Columns) takes picture column i, rows 0 to Source - 1, all of them
// inside the picture, stretched onto the destination of Lines[i] (whose source edges are all
// alike, reversed when SourceReversed); frame pixels outside the lines keep theirs.
// With a Background, the frame's pixels are that colour and need not be read or kept: every
// pixel of columns 0 to Columns - 1 is written, the background where no line lies.
struct TColumnStretch {
    std::uint32_t* Frame;
    std::int64_t FrameWidth, FrameHeight;
    const std::uint32_t* Picture;
    std::int64_t PictureWidth;
    std::int64_t Columns;
    std::int64_t Source;
    const TLineCopy* Lines;
    bool SourceReversed;
    std::optional<std::uint32_t> Background;
};

// Whether StretchColumnsVector takes lines of `source` pixels stretched onto at most `extent`
// pixels each.
bool VectorTakes(std::int64_t source, std::int64_t extent);

// Draws the stretch with the vector code (LineStretchVector.cpp) of the target chosen at run
// time, exactly as the portable code draws it.
void StretchColumnsVector(const TColumnStretch& stretch);

// Whether StretchColumnsByRowsVector takes a frame `frameHeight` rows high and lines of
// `source` pixels stretched onto at most `extent` pixels each: short frames.
bool RowsTake(std::int64_t frameHeight, std::int64_t source, std::int64_t extent);

// Draws the stretch a frame row at a time (LineStretchRows.cpp) with the vector code of the
// target chosen at run time, exactly as the portable code draws it; false, drawing nothing,
// where the columns are fewer than a vector's lanes.
bool StretchColumnsByRowsVector(const TColumnStretch& stretch);

} // namespace trelvix::stretch
