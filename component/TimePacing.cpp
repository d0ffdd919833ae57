#include "component/TimePacing.h"

#include <algorithm>
#include <cmath>

#include "component/effects/Extended.h"

namespace trelvix {

std::chrono::nanoseconds SteadyClockNow()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

std::int32_t ProgressBeforeEnd(const TEffectEnd& end, double eased)
{
    const std::int64_t lowest = -1;
    const std::int64_t highest = std::min<std::int64_t>({end.Value, end.Finishing - 1, INT32_MAX});
    if (highest < lowest)
        return static_cast<std::int32_t>(lowest);
    // E × eased in extended precision (E can be near 2^62, beyond a double's 53 bits), held
    // within the bounds before rounding, which gives the same result as rounding first, the
    // bounds being integers. A curve that gives no number, or -infinity, holds at the lowest,
    // +infinity at the highest (0 × infinity gives no number).
    if (std::isnan(eased) || (std::isinf(eased) && end.Value == 0))
        return static_cast<std::int32_t>(lowest);
    if (std::isinf(eased))
        return static_cast<std::int32_t>((eased > 0) == (end.Value > 0) ? highest : lowest);
    const TExtended share = TExtended::FromInteger(end.Value) * TExtended::FromDouble(eased);
    if (share < TExtended::FromInteger(lowest))
        return static_cast<std::int32_t>(lowest);
    if (share > TExtended::FromInteger(highest))
        return static_cast<std::int32_t>(highest);
    return static_cast<std::int32_t>(share.RoundedHalfEven());
}

std::int32_t FinishingProgress(const TEffectEnd& end)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(end.Finishing, INT32_MAX));
}

TTimePacing::TTimePacing(TMonotonicClock clock) : FClock(std::move(clock)) {}

void TTimePacing::SetDuration(int milliseconds)
{
    if (milliseconds >= 0)
        FDuration = milliseconds;
}

void TTimePacing::Restart()
{
    FBefore = std::chrono::nanoseconds{0};
    if (FRunning)
        FSince = FClock();
}

void TTimePacing::Run()
{
    if (FRunning)
        return;
    FSince = FClock();
    FRunning = true;
}

void TTimePacing::Hold()
{
    if (!FRunning)
        return;
    FBefore = Elapsed();
    FRunning = false;
}

std::chrono::nanoseconds TTimePacing::Elapsed() const
{
    return FRunning ? FBefore + (FClock() - FSince) : FBefore;
}

std::int32_t TTimePacing::ProgressAt(std::chrono::nanoseconds elapsed, const TEffectEnd& end) const
{
    const std::chrono::nanoseconds duration = std::chrono::milliseconds(FDuration);
    if (elapsed >= duration)
        return FinishingProgress(end);
    // Both counts are exact in a double, so the share of the duration is the correctly
    // rounded quotient (500 ms of 1000 ms is exactly 0.5).
    const double played = static_cast<double>(elapsed.count()) / static_cast<double>(duration.count());
    return ProgressBeforeEnd(end, FEasing.valueForProgress(played));
}

} // namespace trelvix
