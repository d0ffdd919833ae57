#pragma once
// The vector code behind TCanvas::StretchColumns, and what it shares with the portable code.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/graphics/Canvas.h"

namespace trelvix::stretch {

// Where a line lands along its column: its lowest destination pixel, and how many it covers.
inline std::int64_t DestinationFirst(const TLineCopy& line) { return std::min(line.Dst1, line.Dst2); }
inline std::int64_t DestinationExtent(const TLineCopy& line)
{
    return std::int64_t{std::max(line.Dst1, line.Dst2)} - std::min(line.Dst1, line.Dst2);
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

} // namespace trelvix::stretch
