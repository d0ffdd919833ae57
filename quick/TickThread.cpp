#include "quick/TickThread.h"

#include <chrono>

namespace trelvix {

TTickThread::TTickThread(std::function<void()> tick, std::shared_ptr<const std::atomic<std::uint32_t>> interval)
    : TThread(true), FTick(std::move(tick)), FInterval(std::move(interval))
{
    FreeOnTerminate = true;
}

void TTickThread::Execute()
{
    // As the control's thread: each tick is due an Interval after the one before, and a tick
    // handed over later than the next was due counts its interval from now, so a busy GUI
    // thread is never sent ticks back to back. While the Interval is 0 the thread looks again
    // every few milliseconds.
    using Clock = std::chrono::steady_clock;
    constexpr std::uint32_t IdleLook = 10;
    Clock::time_point due = Clock::now();
    while (!Terminated()) {
        const std::uint32_t interval = FInterval->load(std::memory_order_relaxed);
        if (interval == 0) {
            Pause(IdleLook);
            due = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        due += std::chrono::milliseconds(interval);
        if (due < now)
            due = now + std::chrono::milliseconds(interval);
        PauseUntil(due);
        if (Terminated())
            break;
        Synchronize(FTick);
    }
}

} // namespace trelvix
