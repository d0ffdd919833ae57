#pragma once
// Pacing a run by time instead of by ticks: a run lasts a Duration, and each tick sets
// Progress from the time played so far through an easing curve, towards the effect's end.
#include <chrono>
#include <cstdint>

#include <QEasingCurve>

#include "Clock.h"
#include "effects/EffectEnd.h"
#include "../platform/graphics/Export.h"

namespace trelvix {

// The Progress of a timed run that has not reached its duration yet, where the easing curve
// gives `eased` (0 at the start, 1 at the end; curves that overshoot go beyond): E × eased,
// rounded to the nearest integer with ties to the even one, and held between -1 and the last
// Progress whose paint does not finish the effect (E, or E - 1 where the paint at E already
// finishes), so that only the run's last tick ends it. Where even -1 finishes the effect
// (Mosaic with a Delta below 0), the result is -1, whose paint ends the run at once, as a run
// paced by ticks ends at its first paint.
TRELVIX_EXPORT std::int32_t ProgressBeforeEnd(const TEffectEnd& end, double eased);

// The Progress of a timed run's last tick, whose paint finishes the effect: end.Finishing.
// An end beyond the 32-bit range gives INT32_MAX, which never finishes it; the run then goes
// on with that Progress on every tick, as a run paced by ticks never ends either.
TRELVIX_EXPORT std::int32_t FinishingProgress(const TEffectEnd& end);

// The time of a run and the Progress it gives. The stopwatch starts stopped at 0; Run and
// Hold let it run and stop it (either twice does nothing more), Restart puts it back to 0 and
// leaves it running or stopped.
class TRELVIX_EXPORT TTimePacing {
public:
    explicit TTimePacing(TMonotonicClock clock = SteadyClockNow);

    // The length of a run in milliseconds; 0 (the default) paces by ticks, not by time.
    // Negative values are ignored.
    int Duration() const { return FDuration; }
    void SetDuration(int milliseconds);
    bool Timed() const { return FDuration > 0; }

    // The curve from the time played (0 to 1 of the Duration) to the share of E shown;
    // linear by default.
    const QEasingCurve& Easing() const { return FEasing; }
    void SetEasing(const QEasingCurve& curve) { FEasing = curve; }

    // The clock the stopwatch reads. Replace it while the stopwatch is stopped: Run reads the
    // new one from then on.
    void SetClock(TMonotonicClock clock) { FClock = std::move(clock); }

    void Restart();
    void Run();
    void Hold();
    std::chrono::nanoseconds Elapsed() const;

    // The Progress of a tick after `elapsed` of played time: until the Duration,
    // ProgressBeforeEnd of the eased share of it, from then on FinishingProgress.
    std::int32_t ProgressAt(std::chrono::nanoseconds elapsed, const TEffectEnd& end) const;
    // The same for the time played now.
    std::int32_t Progress(const TEffectEnd& end) const { return ProgressAt(Elapsed(), end); }

private:
    TMonotonicClock FClock;
    int FDuration = 0;
    QEasingCurve FEasing{QEasingCurve::Linear};
    std::chrono::nanoseconds FBefore{0};  // played before the current stretch of running
    std::chrono::nanoseconds FSince{0};   // the clock's reading when it last began to run
    bool FRunning = false;
};

} // namespace trelvix
