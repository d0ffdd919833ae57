#include <algorithm>
#include <cstdint>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"

namespace trelvix {

namespace {

// `count` lines of a ribbon `size` pixels across, the angle starting at `angle` and growing
// by `step` per line: line i is squeezed to c = size × sin(its angle) pixels (negative: turned
// over), centred by starting at t = (size - c) div 2, and takes source pixels 0 to size - 2.
// The lines and their lengths are kept from paint to paint (per thread, as every paint runs on
// one), so that a paint allocates nothing.
const std::vector<TLineCopy>& TwistedLines(std::int64_t count, std::int64_t size, std::int32_t angle,
                                           std::int32_t step)
{
    thread_local std::vector<std::int64_t> lengths;
    thread_local std::vector<TLineCopy> lines;
    lengths.resize(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    ScaledDegreeSines(size, angle, step, lengths.size(), lengths.data());
    lines.resize(lengths.size());
    // |c| <= |size|, so below 2^30 every edge fits 32 bits and none needs clamping: the loop
    // is plain 32-bit arithmetic, which the compiler vectorises.
    constexpr std::int64_t Plain = std::int64_t{1} << 30;
    if (-Plain <= size && size <= Plain) {
        const auto whole = static_cast<std::int32_t>(size);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto c = static_cast<std::int32_t>(lengths[i]);
            const std::int32_t t = (whole - c) / 2;
            lines[i] = {0, whole - 1, t, t + c};
        }
        return lines;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t t = (size - lengths[i]) / 2;
        lines[i] = {0, Coord(size - 1), Coord(t), Coord(t + lengths[i])};
    }
    return lines;
}

} // namespace

// The picture as a ribbon twisted about the control's middle line. Every column (amLeft,
// amRight) or row (amUp, amDown) is squeezed towards the middle by the sine of its own angle,
// which starts at Progress degrees and grows by Delta per line: column i takes picture rect
// (i, 0, i + 1, CH - 1) to frame rect (i, t, i + 1, t + c), row i takes (0, i, CW - 1, i + 1)
// to (t, i, t + c, i + 1); a negative c turns the line over, c = 0 leaves it empty. Reverse
// plays no part. Ends at 359 degrees with the ribbon still twisted. The canvas stretches the
// lines together; lines beyond the frame or the picture would draw nothing.
void DrawTwister(const TDrawContext& c)
{
    if (c.Modifier == amLeft || c.Modifier == amRight) {
        const std::int64_t columns = std::min<std::int64_t>({c.ControlWidth, c.Frame.Width(), c.PictureWidth()});
        c.StretchColumns(0, TwistedLines(columns, c.ControlHeight, c.Progress, c.Delta));
    } else {
        const std::int64_t rows = std::min<std::int64_t>({c.ControlHeight, c.Frame.Height(), c.PictureHeight()});
        c.StretchRows(0, TwistedLines(rows, c.ControlWidth, c.Progress, c.Delta));
    }
}

} // namespace trelvix
