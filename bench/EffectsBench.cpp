// Mean cost of one paint (frame composition plus the final copy onto the control's surface)
// over a whole animation of every effect, with the demonstration program's preset.
#include "bench/BenchSupport.h"
#include "component/FrameComposition.h"
#include "component/presets/Presets.h"

namespace trelvix::bench {
namespace {

void PaintCase(benchmark::State& state, TAnimationOperation operation, TSize size)
{
    const TEffectPreset& preset = PresetFor(operation);
    auto picture = DemoLikePicture(size);
    const TColor background = static_cast<TColor>(picture->ScanLine(0)[0]);
    const TAnimation animation = Animation(*picture, size, preset);
    TBitmap surface;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t progress = animation.Progress[next];
        next = (next + 1) % animation.Progress.size();
        TBitmap frame;
        TDrawContext context = MakeContext(frame, *picture, size, preset, progress);
        ComposeFrame(context, operation, background, false);
        PresentFrame(surface, frame, size.W, size.H, background);
        benchmark::DoNotOptimize(surface.Bits());
    }
    state.counters["frames"] = static_cast<double>(animation.Progress.size());
}

[[maybe_unused]] const bool Registered = [] {
    RegisterForEveryEffect("Paint", PaintCase);
    return true;
}();

} // namespace
} // namespace trelvix::bench
