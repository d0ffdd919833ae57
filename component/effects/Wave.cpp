#include <algorithm>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"

namespace trelvix {

// The picture ripples: column i moves down by Delta × sin(Progress + i degrees), unscaled, so
// the columns follow one sine period every 360 columns with an amplitude of Delta pixels.
// Reverse and Modifier play no part. Ends at 359 degrees, still rippled.
void DrawWave(const TDrawContext& c)
{
    const std::int32_t angle = c.Progress;
    const std::int64_t amplitude = c.Delta;
    const std::int64_t CH = c.ControlHeight;
    // Columns beyond the frame would draw nothing; the frame is the control's size here.
    const std::int64_t count = std::min<std::int64_t>(c.ControlWidth, c.Frame.Width());
    if (count <= 0)
        return;

    // Column i: picture rect (i, 0, i + 1, CH - 1) to frame rect (i, b, i + 1, b + CH - 1),
    // an unscaled copy, b its shift: the canvas copies the columns together.
    std::vector<std::int64_t> shifts(static_cast<std::size_t>(count));
    ScaledDegreeSines(amplitude, angle, 1, shifts.size(), shifts.data());
    c.FrameCanvas().CopyShiftedColumns(c.Picture.Canvas(), 0, 0, Coord(CH - 1), shifts);
}

} // namespace trelvix
