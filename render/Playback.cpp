#include "render/Playback.h"

#include <algorithm>

namespace trelvix::render {

TPlayResult PlayTicks(TFramePainter& painter, const TTickRule& rule, std::int64_t maxPaints,
                      const TPaintObserver& observer)
{
    TPlayResult result;
    painter.SetProgress(-1);  // Start: nothing is painted until the first tick
    while (result.Paints < maxPaints) {
        painter.SetProgress(rule(result.Paints + 1, painter.Progress()));
        const TPaintRecord record = painter.Paint();
        observer(result.Paints, record, painter.Surface());
        ++result.Paints;
        result.Finished = record.Finished;
        if (record.Finished)
            break;
    }
    return result;
}

TPlayResult Play(TFramePainter& painter, std::int32_t steps, std::int64_t maxPaints,
                 const TPaintObserver& observer)
{
    return PlayTicks(
        painter, [steps](std::int64_t, std::int32_t progress) { return AdvanceProgress(progress, steps); }, maxPaints,
        observer);
}

TPlayResult PlayTimed(TFramePainter& painter, const TTimePacing& pacing, std::uint32_t intervalMs,
                      std::int64_t maxPaints, const TPaintObserver& observer)
{
    // The sizes stay the same for the whole run, and so does the end.
    const TEffectEnd end = painter.End();
    const std::int64_t duration = pacing.Duration();
    return PlayTicks(
        painter,
        [&](std::int64_t tick, std::int32_t) {
            // Time past the Duration counts as the Duration, which keeps it within range.
            const std::int64_t played = std::min(tick * std::int64_t{intervalMs}, duration);
            return pacing.ProgressAt(std::chrono::milliseconds(played), end);
        },
        maxPaints, observer);
}

} // namespace trelvix::render
