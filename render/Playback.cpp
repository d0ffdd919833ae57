/*
 * Drives an effect tick by tick: each pass advances Progress, paints once and shows the surface to
 * the observer, until a paint reports the end or the limit is reached.
 */
#include "render/Playback.h"

namespace trelvix::render {

TPlayResult Play(TFramePainter& painter, std::int32_t steps, std::int64_t maxPaints,
                 const TPaintObserver& observer)
{
    TPlayResult result;
    painter.SetProgress(-1);  // Start: nothing is painted until the first tick
    while (result.Paints < maxPaints) {
        // Progress is read back from the painter instead of being counted here, so a change made
        // to it by a paint carries into the next tick.
        painter.SetProgress(AdvanceProgress(painter.Progress(), steps));
        const TPaintRecord record = painter.Paint();
        observer(result.Paints, record, painter.Surface());
        ++result.Paints;
        result.Finished = record.Finished;
        if (record.Finished)
            break;
    }
    return result;
}

} // namespace trelvix::render
