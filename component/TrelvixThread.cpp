#include "component/TrelvixThread.h"

#include <chrono>

#include "component/Trelvix.h"

namespace trelvix {

TTrelvixThread::TTrelvixThread(TTrelvix* control, std::shared_ptr<const std::atomic<std::uint32_t>> interval)
    : TThread(true), FControl(control), FInterval(std::move(interval))
{
    FreeOnTerminate = true;
}

void TTrelvixThread::Execute()
{
    // Each tick is due Interval milliseconds after the one before, so the time a hand-over
    // takes does not add to the interval. A tick handed over later than the next one was due
    // (the GUI thread was busy, or the thread was stopped) counts its interval from now
    // instead: a busy GUI thread is never sent ticks back to back to catch up.
    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    while (!Terminated()) {
        const std::uint32_t interval = FInterval->load(std::memory_order_relaxed);
        if (interval == 0xFFFFFFFFu) {
            Pause(interval);
            due = Clock::now();
        } else {
            const Clock::time_point now = Clock::now();
            due += std::chrono::milliseconds(interval);
            if (due < now)
                due = now + std::chrono::milliseconds(interval);
            PauseUntil(due);
        }
        if (Terminated())
            break;
        Synchronize([this] { SyncTick(); });
    }
}

void TTrelvixThread::SyncTick()
{
    if (static_cast<std::int32_t>(FControl->Interval()) > 0)
        FControl->Tick(nullptr);
}

} // namespace trelvix
