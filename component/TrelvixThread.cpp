#include "component/TrelvixThread.h"

#include "component/Trelvix.h"

namespace trelvix {

TTrelvixThread::TTrelvixThread(TTrelvix* control, std::shared_ptr<const std::atomic<std::uint32_t>> interval)
    : TThread(true), FControl(control), FInterval(std::move(interval))
{
    FreeOnTerminate = true;
}

void TTrelvixThread::Execute()
{
    while (!Terminated()) {
        Pause(FInterval->load(std::memory_order_relaxed));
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
