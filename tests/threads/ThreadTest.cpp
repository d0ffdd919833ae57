// The thread stand-in: cooperative suspension, deadline-based pauses, hand-over to the GUI
// thread, termination.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <QCoreApplication>
#include <QTest>

#include "platform/gui/Thread.h"

namespace trelvix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A thread that runs a given body and tells when it has been freed.
class ProbeThread : public TThread {
public:
    ProbeThread(bool suspended, std::function<void(ProbeThread&)> body, std::atomic<bool>* freed = nullptr)
        : TThread(suspended), FBody(std::move(body)), FFreed(freed)
    {
    }
    ~ProbeThread() override
    {
        // The thread has to be out of Execute before FBody is destroyed, and members go before the
        // base class destructor runs, so the wait belongs here. It also makes the freed flag mean
        // that the body is over.
        EndAndWait();
        if (FFreed)
            FFreed->store(true);
    }
    using TThread::Pause;
    using TThread::Synchronize;

protected:
    void Execute() override { FBody(*this); }

private:
    std::function<void(ProbeThread&)> FBody;
    // Not owned and may be null; when given, it must outlive the thread object.
    std::atomic<bool>* FFreed;
};

TEST(Thread, CreatedSuspendedRunsOnlyAfterResume)
{
    std::atomic<bool> ran{false};
    auto* t = NewThread<ProbeThread>(true, [&](ProbeThread&) { ran = true; });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(t->Suspended());
    t->Resume();
    EXPECT_FALSE(t->Suspended());
    // Deleting straight after the resume must still let the body run: ran is checked with no other
    // wait in between.
    delete t;  // joins
    EXPECT_TRUE(ran);
}

// Suspensions are counted: two suspends followed by one resume leave one outstanding, the second
// resume brings the count to zero, and a third does not take it below zero. The body's endless
// pause keeps the thread from finishing meanwhile.
TEST(Thread, EverySuspendNeedsItsResume)
{
    auto* t = NewThread<ProbeThread>(false, [](ProbeThread& self) { self.Pause(0xFFFFFFFFu); });
    t->Suspend();
    t->Suspend();
    t->Resume();
    EXPECT_TRUE(t->Suspended());
    t->Resume();
    EXPECT_FALSE(t->Suspended());
    t->Resume();  // more resumes than suspends change nothing
    EXPECT_FALSE(t->Suspended());
    t->Terminate();
    delete t;
}

TEST(Thread, TerminateEndsAnEndlessPauseAndAFreeOnTerminateThreadFreesItself)
{
    std::atomic<bool> freed{false};
    std::atomic<bool> pausing{false};
    // Created suspended, so that FreeOnTerminate is set and the flags are fetched before the body
    // can run.
    auto* t = new ProbeThread(true, [&](ProbeThread& self) {
        pausing = true;
        self.Pause(0xFFFFFFFFu);
    }, &freed);
    t->FreeOnTerminate = true;
    t->AfterConstruction();
    // Once the thread may free itself, t must not be touched; resuming, terminating and the last
    // check go through the flags instead.
    auto flags = t->Flags();
    flags->Resume();
    // Waits until the body has started, so that the termination meets a thread at or just before
    // its pause and not one that never ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pausing.load(); }, 5000));
    flags->Terminate();
    ASSERT_TRUE(TThread::WaitForAll(5s));
    EXPECT_TRUE(freed);
    EXPECT_TRUE(flags->Terminated());  // the flags outlive the thread
}

TEST(Thread, APauseInterruptedBySuspensionSleepsOnlyWhatIsLeft)
{
    std::atomic<bool> done{false};
    auto* t = NewThread<ProbeThread>(false, [&](ProbeThread& self) {
        self.Pause(2000);
        done = true;
    });
    std::this_thread::sleep_for(50ms);
    // The pause is due to end 2000 ms after it began. Suspended at about 50 ms and resumed at
    // about 2550 ms, it has nothing left to sleep, and the 1500 ms limit below tells that from a
    // restarted pause.
    t->Suspend();
    std::this_thread::sleep_for(2500ms);  // the deadline passes while suspended
    EXPECT_FALSE(done);
    const auto resumed = Clock::now();
    t->Resume();
    while (!done && Clock::now() - resumed < 10s)
        std::this_thread::sleep_for(1ms);
    // A pause started anew would take another two seconds.
    EXPECT_LT(Clock::now() - resumed, 1500ms);
    delete t;
}

TEST(Thread, SynchronizeRunsTheCallOnTheGuiThreadAndWaits)
{
    std::atomic<int> calls{0};
    // A plain variable is enough, as the call writes it on the GUI thread, which is the one
    // running this test.
    std::thread::id where;
    std::atomic<bool> returned{false};
    auto* t = NewThread<ProbeThread>(false, [&](ProbeThread& self) {
        self.Synchronize([&] {
            where = std::this_thread::get_id();
            ++calls;
        });
        returned = true;
    });
    // Sleeping processes no events, so the call stays pending; the qWaitFor below runs the event
    // loop that lets it through.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(returned);  // waits for the GUI thread
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    delete t;
}

TEST(Thread, ACallHandedOverBeforeASuspensionIsDropped)
{
    std::atomic<int> calls{0};
    std::atomic<bool> handedOver{false}, returned{false};
    auto* t = NewThread<ProbeThread>(false, [&](ProbeThread& self) {
        handedOver = true;
        self.Synchronize([&] { ++calls; });
        returned = true;
    });
    while (!handedOver)
        std::this_thread::sleep_for(1ms);
    // handedOver is set just before Synchronize is entered, so this gives the thread time to get
    // inside and wait.
    std::this_thread::sleep_for(20ms);
    t->Suspend();  // before the GUI thread gets to the call
    QCoreApplication::processEvents();
    // Synchronize returns even though its call was dropped, and the body goes on to its end while
    // the suspension still stands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
    EXPECT_EQ(calls, 0);
    t->Resume();
    delete t;
}

TEST(Thread, ATerminatedThreadStopsWaitingForTheGuiThread)
{
    std::atomic<int> calls{0};
    std::atomic<bool> handedOver{false};
    auto* t = NewThread<ProbeThread>(false, [&](ProbeThread& self) {
        handedOver = true;
        self.Synchronize([&] { ++calls; });
    });
    while (!handedOver)
        std::this_thread::sleep_for(1ms);
    t->Terminate();
    delete t;  // joins without the GUI thread ever running the call
    // Gives a call left in the queue its chance to run, so that the zero count shows it was
    // discarded and not merely late.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace trelvix
