// Mean cost of one frame of the QML item over an animation of every effect, as its
// updatePaintNode makes it: the frame composed (frame composition plus the final copy, as a
// paint of the control), its opaque copy for the scene graph, and the texture the software
// scene graph makes of it (a QPixmap of the image). Without a window the upload to a GPU
// texture is not measured. Compare with "Paint/..." (composition and the final copy only).
#include <QPixmap>

#include "bench/BenchSupport.h"
#include "bench/OffscreenApplication.h"
#include "quick/QuickRun.h"

namespace trelvix::bench {
namespace {

void QuickFrameCase(benchmark::State& state, TAnimationOperation operation, TSize size)
{
    OffscreenApplication();
    const TEffectPreset& preset = PresetFor(operation);
    auto picture = DemoLikePicture(size);
    const TAnimation animation = Animation(*picture, size, preset);
    TQuickRun run;
    TEffectSettings settings;
    settings.SetOperation(operation);
    settings.SetDelta(preset.Delta.value_or(StartupDelta));
    run.SetSettings(settings);
    run.SetPictures(std::move(picture), nullptr);
    run.FrameSize = [size] { return QSize(size.W, size.H); };
    run.Painted = [] { return true; };
    std::size_t next = 0;
    for (auto _ : state) {
        run.SetProgress(animation.Progress[next]);
        next = (next + 1) % animation.Progress.size();
        benchmark::DoNotOptimize(run.Compose());
        const QPixmap texture = QPixmap::fromImage(run.Image());
        benchmark::DoNotOptimize(texture.cacheKey());
    }
    state.counters["frames"] = static_cast<double>(animation.Progress.size());
}

[[maybe_unused]] const bool Registered = [] {
    RegisterForEveryEffect("QuickFrame", QuickFrameCase);
    return true;
}();

} // namespace
} // namespace trelvix::bench
