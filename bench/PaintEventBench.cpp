// Mean cost of one whole paint event of the control over an animation of every effect: frame
// composition, the final copy and drawing onto the window's backing store (offscreen
// platform). Compare with "Paint/..." (composition and the final copy only).
#include "bench/BenchSupport.h"
#include "bench/OffscreenApplication.h"
#include "component/Trelvix.h"

namespace trelvix::bench {
namespace {

void PaintEventCase(benchmark::State& state, TAnimationOperation operation, TSize size)
{
    OffscreenApplication();
    const TEffectPreset& preset = PresetFor(operation);
    auto picture = DemoLikePicture(size);
    const TAnimation animation = Animation(*picture, size, preset);
    TTrelvix control;
    control.SetBitmap(picture.get());
    control.SetOperation(operation);
    control.SetDelta(preset.Delta.value_or(StartupDelta));
    control.resize(size.W, size.H);
    control.show();
    QApplication::processEvents();
    std::size_t next = 0;
    for (auto _ : state) {
        control.SetProgress(animation.Progress[next]);
        next = (next + 1) % animation.Progress.size();
        control.repaint();
    }
    state.counters["frames"] = static_cast<double>(animation.Progress.size());
}

[[maybe_unused]] const bool Registered = [] {
    RegisterForEveryEffect("PaintEvent", PaintEventCase);
    return true;
}();

} // namespace
} // namespace trelvix::bench
