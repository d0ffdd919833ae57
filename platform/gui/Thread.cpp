#include "platform/gui/Thread.h"

#include <deque>
#include <exception>
#include <string>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/gui/Application.h"

namespace trelvix {
namespace {

// Calls waiting for the GUI thread. Guarded by our own mutex, so that the hand-over is
// visible to thread checkers; Qt only wakes the GUI thread up. Never freed: threads that end
// while the program exits may still look at it.
struct TSyncRequest {
    std::function<void()> Call;
    std::shared_ptr<TThreadFlags> Flags;
    bool Running = false;  // the GUI thread is running it; guarded by the flags' lock
    bool Done = false;     // guarded by the flags' lock
};

struct TSyncQueue {
    std::mutex Lock;
    std::deque<std::shared_ptr<TSyncRequest>> Pending;
};

TSyncQueue& SyncQueue()
{
    static auto* queue = new TSyncQueue;
    return *queue;
}

struct TLiveThreads {
    std::mutex Lock;
    std::condition_variable Ended;
    int Count = 0;
};

TLiveThreads& LiveThreads()
{
    static auto* live = new TLiveThreads;
    return *live;
}

} // namespace

// Wakes the GUI thread up to run the calls handed over. It is asked by name, so that the
// event Qt posts for it is made and freed inside Qt, and no object of ours crosses threads
// except through the queue's own lock.
class TSyncWaker : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Drain() { DrainSyncQueue(); }
};

namespace {

// Created on the GUI thread (by the first thread object) and never freed.
TSyncWaker* SyncWaker()
{
    static TSyncWaker* waker = [] {
        auto* w = new TSyncWaker;
        if (QCoreApplication* app = QCoreApplication::instance())
            w->moveToThread(app->thread());
        return w;
    }();
    return waker;
}

} // namespace

// Runs on the GUI thread: every pending call, unless its thread was suspended or terminated
// after handing it over.
void DrainSyncQueue()
{
    for (;;) {
        std::shared_ptr<TSyncRequest> request;
        {
            std::lock_guard guard(SyncQueue().Lock);
            if (SyncQueue().Pending.empty())
                return;
            request = SyncQueue().Pending.front();
            SyncQueue().Pending.pop_front();
        }
        TThreadFlags& flags = *request->Flags;
        {
            std::lock_guard guard(flags.FLock);
            request->Running = flags.FSuspendCount == 0 && !flags.FTerminated;
        }
        if (request->Running)
            CallHandler(request->Call);
        {
            std::lock_guard guard(flags.FLock);
            request->Running = false;
            request->Done = true;
        }
        flags.FChanged.notify_all();
    }
}

void TThreadFlags::Suspend()
{
    std::lock_guard guard(FLock);
    ++FSuspendCount;
}

void TThreadFlags::Resume()
{
    std::function<void()> start;
    {
        std::lock_guard guard(FLock);
        if (FSuspendCount > 0)
            --FSuspendCount;
        if (FSuspendCount == 0 && !FStarted && FStart) {
            FStarted = true;
            start = std::move(FStart);
            FStart = nullptr;
        }
    }
    FChanged.notify_all();
    if (start)
        start();
}

bool TThreadFlags::Suspended() const
{
    std::lock_guard guard(FLock);
    return FSuspendCount > 0;
}

void TThreadFlags::Terminate()
{
    {
        std::lock_guard guard(FLock);
        FTerminated = true;
    }
    FChanged.notify_all();
}

bool TThreadFlags::Terminated() const
{
    std::lock_guard guard(FLock);
    return FTerminated;
}

TThread::TThread(bool createSuspended) : FFlags(std::make_shared<TThreadFlags>())
{
    SyncWaker();
    FFlags->FSuspendCount = createSuspended ? 1 : 0;
    if (createSuspended)
        FFlags->FStart = [this] { StartThread(); };
}

TThread::~TThread()
{
    EndAndWait();
}

void TThread::EndAndWait()
{
    if (FThread.joinable()) {
        Terminate();
        {
            std::lock_guard guard(FFlags->FLock);
            FFlags->FSuspendCount = 0;
        }
        FFlags->FChanged.notify_all();
        if (FThread.get_id() == std::this_thread::get_id())
            FThread.detach();
        else
            FThread.join();
    }
}

void TThread::AfterConstruction()
{
    bool start = false;
    {
        std::lock_guard guard(FFlags->FLock);
        if (!FFlags->FStarted && FFlags->FSuspendCount == 0) {
            FFlags->FStarted = true;
            FFlags->FStart = nullptr;
            start = true;
        }
    }
    if (start)
        StartThread();
}

void TThread::StartThread()
{
    {
        std::lock_guard guard(LiveThreads().Lock);
        ++LiveThreads().Count;
    }
    // A thread that frees itself may be gone as soon as it has started: decide before.
    const bool freeSelf = FreeOnTerminate;
    std::thread thread([this, freeSelf] { Run(freeSelf); });
    if (freeSelf)
        thread.detach();
    else
        FThread = std::move(thread);
}

void TThread::Run(bool freeSelf)
{
    try {
        Execute();
    } catch (const std::exception& error) {
        const std::string message = error.what();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [message] { Application().HandleException(std::runtime_error(message)); },
                                      Qt::QueuedConnection);
    }
    if (freeSelf)
        delete this;
    {
        std::lock_guard guard(LiveThreads().Lock);
        --LiveThreads().Count;
    }
    LiveThreads().Ended.notify_all();
}

bool TThread::WaitForAll(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(LiveThreads().Lock);
    return LiveThreads().Ended.wait_for(lock, timeout, [] { return LiveThreads().Count == 0; });
}

void TThread::Pause(std::uint32_t milliseconds)
{
    if (milliseconds == 0xFFFFFFFFu)
        PauseUntil(std::chrono::steady_clock::time_point::max());
    else
        PauseUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

void TThread::PauseUntil(std::chrono::steady_clock::time_point deadline)
{
    const bool endless = deadline == std::chrono::steady_clock::time_point::max();
    TThreadFlags& flags = *FFlags;
    std::unique_lock lock(flags.FLock);
    for (;;) {
        if (flags.FTerminated)
            return;
        if (flags.FSuspendCount > 0) {
            flags.FChanged.wait(lock);
            continue;
        }
        if (!endless && std::chrono::steady_clock::now() >= deadline)
            return;
        if (endless)
            flags.FChanged.wait(lock);
        else
            flags.FChanged.wait_until(lock, deadline);
    }
}

void TThread::WaitWhileSuspended()
{
    TThreadFlags& flags = *FFlags;
    std::unique_lock lock(flags.FLock);
    flags.FChanged.wait(lock, [&] { return flags.FTerminated || flags.FSuspendCount == 0; });
}

void TThread::Synchronize(std::function<void()> call)
{
    WaitWhileSuspended();
    QCoreApplication* app = QCoreApplication::instance();
    if (Terminated() || !app)
        return;
    auto request = std::make_shared<TSyncRequest>();
    request->Call = std::move(call);
    request->Flags = FFlags;
    {
        std::lock_guard guard(SyncQueue().Lock);
        // One wake-up serves every call handed over until the GUI thread has emptied the
        // queue, so it is posted only to an empty queue: a queue that holds calls is about to
        // be drained (its wake-up is pending, or DrainSyncQueue runs, which returns only once
        // it finds the queue empty). With many threads the GUI thread then gets one event per
        // round instead of one per call. Posted under the queue's lock: whatever Qt allocates
        // to post the wake-up is older than the GUI thread's next look at the queue, which
        // comes before Qt frees it.
        const bool idle = SyncQueue().Pending.empty();
        SyncQueue().Pending.push_back(request);
        if (idle)
            QMetaObject::invokeMethod(SyncWaker(), "Drain", Qt::QueuedConnection);
    }
    TThreadFlags& flags = *FFlags;
    std::unique_lock lock(flags.FLock);
    // Once terminated, stop waiting, but never while the GUI thread is inside the call: it may
    // be using this object.
    flags.FChanged.wait(lock, [&] { return request->Done || (flags.FTerminated && !request->Running); });
}

} // namespace trelvix

#include "Thread.moc"
