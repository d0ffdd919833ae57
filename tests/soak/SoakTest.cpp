// A long run on real widgets: controls on a shown window (offscreen) play random effects in
// thread and timer mode for about a minute (TRELVIX_SOAK_SECONDS), with random Start, Stop,
// Pause, Resume, clock switches, property and picture changes, and controls destroyed while
// they play; then everything is destroyed. Every thread must end, no paint may reach a
// destroyed control, and, in the sanitizer build that runs this test (CTest label `soak`),
// AddressSanitizer must see no use of freed memory and LeakSanitizer no leak at exit.
// TRELVIX_SOAK_SEED=<seed> replays a run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "component/Trelvix.h"
#include "component/TrelvixThread.h"
#include "component/effects/EffectTable.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

using Clock = std::chrono::steady_clock;

// The controls alive now. A paint of a control that is not among them is a paint of a
// destroyed one.
std::set<const void*>& LiveControls()
{
    static std::set<const void*> live;
    return live;
}

struct TSoakCounts {
    long Paints = 0, PaintsOfTheDead = 0, Done = 0, Created = 0, Destroyed = 0;
};
TSoakCounts Counts;

class TSoakControl : public TTrelvix {
public:
    explicit TSoakControl(QWidget* owner) : TTrelvix(owner)
    {
        LiveControls().insert(this);
        ++Counts.Created;
    }
    ~TSoakControl() override
    {
        LiveControls().erase(this);
        ++Counts.Destroyed;
    }

protected:
    void Paint() override
    {
        if (!LiveControls().contains(this))
            ++Counts.PaintsOfTheDead;
        ++Counts.Paints;
        TTrelvix::Paint();
    }
};

TEST(Soak, RandomPlayOnRealWidgetsThenDestroyEverything)
{
    std::uint32_t seed = 20260101;
    if (const char* s = std::getenv("TRELVIX_SOAK_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    double seconds = 60;
    if (const char* s = std::getenv("TRELVIX_SOAK_SECONDS"))
        seconds = std::strtod(s, nullptr);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with TRELVIX_SOAK_SEED)");
    std::mt19937 rng(seed);
    test::ReportedErrors errors;
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    // Pictures of several sizes, one of them empty.
    std::vector<std::unique_ptr<TBitmap>> pictures;
    pictures.push_back(test::DemoLikePicture(120, 40));
    pictures.push_back(test::DistinctPicture(37, 23));
    pictures.push_back(test::DemoLikePicture(200, 90));
    pictures.push_back(std::make_unique<TBitmap>());

    constexpr int Slots = 6;
    auto window = std::make_unique<QWidget>();
    window->resize(3 * 130, 2 * 100);
    std::vector<TSoakControl*> controls(Slots, nullptr);
    auto make = [&](int slot) {
        auto* c = new TSoakControl(window.get());
        c->setGeometry(slot % 3 * 130, slot / 3 * 100, 60 + pick(70), 20 + pick(80));
        c->SetBitmap(pictures[static_cast<std::size_t>(pick(static_cast<int>(pictures.size())))].get());
        c->SetOperation(static_cast<TAnimationOperation>(pick(EffectCount)));
        c->SetUseThread(pick(2));
        c->SetInterval(static_cast<std::uint32_t>(pick(20)));
        c->SetDelta(pick(8) == 0 ? static_cast<std::int32_t>(rng()) : 1 + pick(30));
        c->SetSteps(1 + pick(3));
        c->OnDone = [&, c](TObject*) {
            ++Counts.Done;
            if (pick(3) != 0)
                c->Start();
        };
        c->show();
        controls[static_cast<std::size_t>(slot)] = c;
    };
    for (int slot = 0; slot < Slots; ++slot)
        make(slot);
    window->show();

    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long steps = 0;
    while (Clock::now() < end) {
        ++steps;
        const int slot = pick(Slots);
        TSoakControl*& c = controls[static_cast<std::size_t>(slot)];
        switch (pick(24)) {
        case 0:
        case 14:
        case 15: c->Start(); break;
        case 1: c->Stop(); break;
        case 2: c->Pause(); break;
        case 3: c->Resume(); break;
        case 4: c->SetUseThread(pick(2)); break;
        case 5: c->SetInterval(static_cast<std::uint32_t>(pick(30))); break;
        case 6: c->SetOperation(static_cast<TAnimationOperation>(pick(EffectCount))); break;
        case 7: c->SetReverse(pick(2)); break;
        case 8: c->SetModifier(static_cast<TAnimationModifier>(pick(4))); break;
        case 9: c->SetDelta(pick(8) == 0 ? static_cast<std::int32_t>(rng()) : 1 + pick(30)); break;
        case 10: c->SetSteps(pick(5) - 1); break;
        case 11:
            c->SetBitmap(pictures[static_cast<std::size_t>(pick(static_cast<int>(pictures.size())))].get());
            break;
        case 12: c->resize(1 + pick(150), 1 + pick(100)); break;
        case 13:  // destroyed while it may be playing; another takes its place
            delete c;
            make(slot);
            break;
        default:  // the controls play for a few milliseconds
            QTest::qWait(1 + pick(4));
            break;
        }
    }

    window.reset();
    EXPECT_TRUE(TThread::WaitForAll(std::chrono::seconds(10))) << "a thread did not end";
    QCoreApplication::processEvents();  // ticks handed over before the end are dropped here
    EXPECT_TRUE(LiveControls().empty());
    EXPECT_EQ(Counts.PaintsOfTheDead, 0);
    EXPECT_EQ(Counts.Created, Counts.Destroyed);
    EXPECT_GT(Counts.Paints, 0);
    EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
    std::printf("soak: %ld steps, %ld controls, %ld paints, %ld ends of an effect\n", steps, Counts.Created,
                Counts.Paints, Counts.Done);
}

} // namespace
} // namespace trelvix
