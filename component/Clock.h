#pragma once
// The clock that timed runs read.
#include <chrono>
#include <functional>

#include "../platform/graphics/Export.h"

namespace trelvix {

// A monotonic clock: the time since some fixed moment, never going back.
using TMonotonicClock = std::function<std::chrono::nanoseconds()>;

// The standard library's steady clock.
TRELVIX_EXPORT std::chrono::nanoseconds SteadyClockNow();

} // namespace trelvix
