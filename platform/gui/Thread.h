#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "../graphics/Export.h"

namespace trelvix {

// The run state of a thread, shared by the thread object, the running thread and anyone who
// must still talk to a thread that may free itself at any moment (FreeOnTerminate).
class TRELVIX_EXPORT TThreadFlags {
public:
    void Suspend();
    // Undoes one Suspend; the thread runs again when every Suspend has been undone.
    void Resume();
    bool Suspended() const;
    void Terminate();
    bool Terminated() const;

private:
    friend class TThread;
    friend void DrainSyncQueue();
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    int FSuspendCount = 0;
    bool FTerminated = false;
    bool FStarted = false;     // the thread of execution exists
    std::function<void()> FStart;  // starts it; run once, when the thread first may run
};

// A thread of execution with cooperative suspension: Suspend takes effect at the thread's
// next pause or hand-over to the GUI thread (Pause, Synchronize), where it parks until
// resumed. Nothing ever stops a thread blindly.
//
// A thread created suspended starts running at its first Resume. One created running starts
// when AfterConstruction is called (NewThread does that), so that Execute never runs before
// the derived object is complete.
class TRELVIX_EXPORT TThread {
public:
    explicit TThread(bool createSuspended);
    // A thread that does not free itself is ended here (terminated, resumed, joined). A derived
    // class whose Execute uses its own members must call EndAndWait in its destructor first.
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void AfterConstruction();

    void Suspend() { FFlags->Suspend(); }
    void Resume() { FFlags->Resume(); }
    bool Suspended() const { return FFlags->Suspended(); }
    void Terminate() { FFlags->Terminate(); }
    bool Terminated() const { return FFlags->Terminated(); }

    // Set before the thread starts: the thread object deletes itself when Execute returns.
    bool FreeOnTerminate = false;

    // The flags outlive a thread that frees itself.
    std::shared_ptr<TThreadFlags> Flags() const { return FFlags; }

    // Waits (up to `timeout`) until every thread of execution has ended; true if they have.
    static bool WaitForAll(std::chrono::milliseconds timeout);

protected:
    virtual void Execute() = 0;

    // Sleeps for `milliseconds` (0xFFFFFFFF: until terminated), measured against a deadline:
    // a suspension parks the thread, and after Resume it sleeps only what is left, if
    // anything. Returns early once terminated.
    void Pause(std::uint32_t milliseconds);

    // The same up to a moment: sleeps until `deadline` (returns at once when it has passed),
    // parked while suspended, early once terminated.
    void PauseUntil(std::chrono::steady_clock::time_point deadline);

    // Hands `call` to the GUI thread and waits until it has run. The call is dropped, never
    // run, if this thread is suspended or terminated before the GUI thread reaches it; a
    // terminated thread stops waiting at once.
    void Synchronize(std::function<void()> call);

    // Parks while suspended (returns at once when terminated).
    void WaitWhileSuspended();

    // Terminates the thread, lifts every suspension and waits until Execute has returned.
    // Does nothing for a thread that frees itself or has not started.
    void EndAndWait();

private:
    void Run(bool freeSelf);
    void StartThread();

    std::shared_ptr<TThreadFlags> FFlags;
    std::thread FThread;
};

// Runs, on the GUI thread, the calls that threads handed over with Synchronize.
void DrainSyncQueue();

// Creates a thread object and lets it start running (unless it was created suspended).
template <typename T, typename... Args>
T* NewThread(Args&&... args)
{
    T* thread = new T(std::forward<Args>(args)...);
    thread->AfterConstruction();
    return thread;
}

} // namespace trelvix
