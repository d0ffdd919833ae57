// The frame clock under load: 1, 8 and 32 controls of 446 x 75 on one window (offscreen),
// all at Interval 1 with Steps 1, each playing an effect of the demonstration program with its
// preset Delta and starting it again when it ends, paced by their threads or by their window
// timers. Reported per case, as figures rather than pass or fail:
//   ticks/s   ticks each control received per second (the mean over the controls; min_ticks/s
//             the slowest control), counted as the Progress they add up to between paints
//   paints/s  paints per control per second
//   p50_ms, p99_ms  how long an unrelated event, posted to the GUI thread every 2 ms from
//             another thread, waited until the GUI thread ran it: median and 99th percentile
// Goals: one control in thread mode gets at least 900 ticks/s; with 32 controls the event
// latency stays below 20 ms at the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "bench/OffscreenApplication.h"
#include "component/Trelvix.h"
#include "component/presets/Presets.h"
#include "platform/gui/Thread.h"
#include "tests/support/Fixtures.h"

namespace trelvix::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto WarmUp = 300ms;
constexpr auto Measured = 3s;
constexpr std::int32_t ControlWidth = 446, ControlHeight = 75;

// A control that counts its paints and the ticks between them: with Steps 1 each tick adds 1
// to Progress, and a paint that ends the effect starts it again (Progress -1).
class TCountingControl : public TTrelvix {
public:
    explicit TCountingControl(QWidget* owner) : TTrelvix(owner)
    {
        OnDone = [this](TObject*) { Start(); };
    }

    void Begin()
    {
        Start();
        FLast = Progress();
    }
    void ResetCounts()
    {
        Ticks = 0;
        Paints = 0;
    }

    std::int64_t Ticks = 0;
    std::int64_t Paints = 0;

protected:
    void Paint() override
    {
        Ticks += std::int64_t{Progress()} - FLast;
        ++Paints;
        TTrelvix::Paint();
        FLast = Progress();
    }

private:
    std::int64_t FLast = 0;
};

// An event that carries the moment it was posted.
class TProbeEvent : public QEvent {
public:
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    TProbeEvent() : QEvent(Kind()), Posted(Clock::now()) {}
    Clock::time_point Posted;
};

// Receives the probes on the GUI thread and notes how long each waited.
class TProbeReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != TProbeEvent::Kind())
            return QObject::event(e);
        if (Recording)
            Waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - static_cast<TProbeEvent*>(e)->Posted)
                                .count());
        return true;
    }
    bool Recording = false;
    std::vector<double> Waits;
};

void RunEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void ClockCase(benchmark::State& state, bool useThread, int count)
{
    OffscreenApplication();
    const auto picture = test::DemoLikePicture(ControlWidth, ControlHeight);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        const int columns = std::min(count, 4);
        window->resize(columns * ControlWidth, (count + columns - 1) / columns * ControlHeight);
        std::vector<TCountingControl*> controls;
        for (int i = 0; i < count; ++i) {
            auto* control = new TCountingControl(window.get());
            control->setGeometry(i % columns * ControlWidth, i / columns * ControlHeight, ControlWidth, ControlHeight);
            control->SetBitmap(picture.get());
            const TEffectPreset& preset = PresetFor(EffectListOrder[static_cast<std::size_t>(i) % EffectListOrder.size()]);
            control->SetOperation(preset.Operation);
            control->SetDelta(preset.Delta.value_or(1));
            control->SetSteps(1);
            control->SetInterval(1);
            control->SetUseThread(useThread);
            controls.push_back(control);
        }
        window->show();
        RunEventLoop(100ms);

        TProbeReceiver receiver;
        std::atomic<bool> probing{true};
        std::thread prober([&] {
            while (probing.load()) {
                QCoreApplication::postEvent(&receiver, new TProbeEvent);
                std::this_thread::sleep_for(2ms);
            }
        });
        for (TCountingControl* control : controls)
            control->Begin();
        RunEventLoop(std::chrono::duration_cast<std::chrono::milliseconds>(WarmUp));
        for (TCountingControl* control : controls)
            control->ResetCounts();
        receiver.Recording = true;
        const auto start = Clock::now();
        RunEventLoop(std::chrono::duration_cast<std::chrono::milliseconds>(Measured));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        receiver.Recording = false;
        std::int64_t ticks = 0, paints = 0, slowest = INT64_MAX;
        for (const TCountingControl* control : controls) {
            ticks += control->Ticks;
            paints += control->Paints;
            slowest = std::min(slowest, control->Ticks);
        }
        probing = false;
        prober.join();
        for (TCountingControl* control : controls)
            control->Stop();
        window.reset();
        TThread::WaitForAll(10s);
        QCoreApplication::processEvents();

        state.SetIterationTime(seconds);
        state.counters["ticks/s"] = static_cast<double>(ticks) / count / seconds;
        state.counters["min_ticks/s"] = static_cast<double>(slowest) / seconds;
        state.counters["paints/s"] = static_cast<double>(paints) / count / seconds;
        state.counters["p50_ms"] = Percentile(receiver.Waits, 0.50);
        state.counters["p99_ms"] = Percentile(receiver.Waits, 0.99);
    }
}

[[maybe_unused]] const bool Registered = [] {
    for (bool useThread : {true, false})
        for (int count : {1, 8, 32})
            benchmark::RegisterBenchmark(
                (std::string("Clock/") + (useThread ? "thread" : "timer") + "/" + std::to_string(count)).c_str(),
                [useThread, count](benchmark::State& s) { ClockCase(s, useThread, count); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
} // namespace trelvix::bench
