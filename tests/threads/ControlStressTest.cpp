// Drives thread-mode and timer-mode controls through thousands of random steps, with the GUI
// event loop running in between, to shake out races, hangs and uses of freed objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include <QCoreApplication>

#include "component/TrelvixThread.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

TEST(ControlStress, RandomRunControlClockSwitchesAndDestruction)
{
    // Seeds the one generator behind every choice below; the environment variable replaces it,
    // read as a decimal number.
    std::uint32_t seed = 20261215;
    if (const char* s = std::getenv("TRELVIX_STRESS_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with TRELVIX_STRESS_SEED)");
    std::mt19937 rng(seed);
    auto picture = test::PictureFromText({"abcd", "efgh"});
    auto make = [&] {
        auto c = std::make_unique<TTrelvix>();
        c->resize(6, 3);
        c->SetBitmap(picture.get());
        c->SetUseThread(rng() % 2);
        c->SetInterval(rng() % 3);
        // Restarts about half of the finished runs from inside their own end notification. It
        // draws from the steps' generator, so the moment a run ends also influences which steps
        // follow.
        c->OnDone = [&rng, raw = c.get()](TObject*) {
            if (rng() % 2)
                raw->SetActive(true);
        };
        return c;
    };
    std::unique_ptr<TTrelvix> c = make();
    int dones = 0;
    for (int step = 0; step < 20000; ++step) {
        switch (rng() % 12) {
        case 0: c->Start(); break;
        case 1: c->Stop(); break;
        case 2: c->Pause(); break;
        case 3: c->Resume(); break;
        case 4: c->SetUseThread(rng() % 2); break;
        case 5: c->SetInterval(rng() % 4); break;
        // Gives -1 to 3: the cast comes before the subtraction, so a draw of 0 becomes -1 and does
        // not wrap around.
        case 6: c->SetSteps(static_cast<std::int32_t>(rng() % 5) - 1); break;
        case 7: c->PaintNow(); break;
        case 8: c->SetModifier(static_cast<TAnimationModifier>(rng() % 4)); break;
        case 9:  // destroyed while it may be running
            // The new control is built before the assignment destroys the old one, so the two
            // exist together for a moment.
            c = make();
            // Counts replaced controls, not calls of OnDone; the last check uses it to prove that
            // this branch was reached.
            ++dones;
            break;
        default:
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            break;
        }
        if (c->UseThread()) {
            EXPECT_EQ(c->IsPaused(), c->Thread()->Suspended());
        }
        // Holds one way only: an active control may be paused as well.
        if (!c->Active()) {
            EXPECT_TRUE(c->IsPaused());
        }
    }
    // The last control goes before the wait, which then expects every thread to end within ten
    // seconds; the events processed afterwards run whatever is still queued, with no control left.
    c.reset();
    EXPECT_TRUE(TThread::WaitForAll(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    EXPECT_GT(dones, 0);
}

} // namespace
} // namespace trelvix
