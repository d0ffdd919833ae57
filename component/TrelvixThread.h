#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/gui/Thread.h"

namespace trelvix {

class TTrelvix;

// The control's frame clock in thread mode: sleeps until a tick is due, Interval milliseconds
// after the one before, then hands it to the GUI thread and waits for it, until terminated.
// It frees itself when it ends.
//
// The interval is read from a cell that the control shares with the thread, so a thread that
// ends after its control is gone never reads the control.
class TTrelvixThread : public TThread {
public:
    TTrelvixThread(TTrelvix* control, std::shared_ptr<const std::atomic<std::uint32_t>> interval);

protected:
    void Execute() override;

private:
    // On the GUI thread: ticks the control if its Interval, as a signed 32-bit value, is above 0.
    void SyncTick();

    TTrelvix* const FControl;
    const std::shared_ptr<const std::atomic<std::uint32_t>> FInterval;
};

} // namespace trelvix
