#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gui/Thread.h"

namespace trelvix {

// A frame clock in a thread of its own: sleeps until a tick is due, Interval milliseconds after
// the one before, then hands the tick to the GUI thread and waits for it, until terminated. An
// Interval of 0 gives no ticks. It frees itself when it ends.
//
// The interval is read from a cell that the owner shares with the thread, and the tick is a
// function the GUI thread runs: once the owner has terminated the thread (on the GUI thread),
// no tick runs any more, so the function may refer to the owner.
class TTickThread : public TThread {
public:
    TTickThread(std::function<void()> tick, std::shared_ptr<const std::atomic<std::uint32_t>> interval);

protected:
    void Execute() override;

private:
    const std::function<void()> FTick;
    const std::shared_ptr<const std::atomic<std::uint32_t>> FInterval;
};

} // namespace trelvix
