#include <algorithm>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Effects.h"

namespace trelvix {

namespace {
constexpr std::int32_t WaveEnd = 359;
}

// The picture ripples: column i moves down by Delta × sin(Progress + i degrees), unscaled, so
// the columns follow one sine period every 360 columns with an amplitude of Delta pixels.
// Reverse and Modifier play no part. Ends at 359 degrees, still rippled.
void DrawWave(TDrawContext& c)
{
    if (c.Progress >= WaveEnd)
        c.FinishAt(WaveEnd);
    std::int32_t angle = c.Progress;
    const std::int64_t amplitude = c.Delta;
    const std::int64_t CH = c.ControlHeight;
    // Columns beyond the frame would draw nothing; the frame is the control's size here.
    const std::int64_t count = std::min<std::int64_t>(c.ControlWidth, c.Frame.Width());
    if (count <= 0)
        return;

    // Neighbouring columns with the same shift are one unscaled copy of the same picture
    // columns, so a run of them is drawn with one copy. The runs are few but tall; copying
    // them a band of frame rows at a time keeps each band's rows at hand. The copies cover
    // distinct pixels, and every pixel comes out as with one copy per column.
    struct TRun {
        std::int64_t Left, Right, Shift;
    };
    std::vector<TRun> runs;
    std::int64_t shift = ScaledDegreeSine(amplitude, angle);
    runs.push_back({0, 1, shift});
    for (std::int64_t i = 1; i < count; ++i) {
        angle = WrapAngle(angle, 1);
        shift = ScaledDegreeSine(amplitude, angle);
        if (shift == runs.back().Shift)
            runs.back().Right = i + 1;
        else
            runs.push_back({i, i + 1, shift});
    }
    // Column i: picture rect (i, 0, i + 1, CH - 1) to frame rect (i, b, i + 1, b + CH - 1).
    constexpr std::int64_t Band = 64;
    const std::int64_t FH = c.Frame.Height();
    for (std::int64_t y0 = 0; y0 < FH; y0 += Band) {
        const std::int64_t y1 = std::min(y0 + Band, FH);
        for (const TRun& run : runs) {
            const std::int64_t top = std::max(y0, run.Shift), bottom = std::min(y1, run.Shift + CH - 1);
            if (top < bottom)
                c.CopyToFrame(Rect64(run.Left, top - run.Shift, run.Right, bottom - run.Shift),
                              Rect64(run.Left, top, run.Right, bottom));
        }
    }
}

} // namespace trelvix
