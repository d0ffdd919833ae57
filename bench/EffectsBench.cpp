// Mean cost of one paint (frame composition plus the final copy onto the control's surface)
// over a whole animation of every effect, with the demonstration program's preset; and of
// the effects that stretch, with filtered stretching (Smooth).
#include "bench/BenchSupport.h"
#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"

namespace trelvix::bench {
namespace {

void Paint(benchmark::State& state, TAnimationOperation operation, TSize size, bool smooth)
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
        context.Smooth = smooth;
        ComposeFrame(context, operation, background, false);
        PresentFrame(surface, frame, size.W, size.H, background);
        benchmark::DoNotOptimize(surface.Bits());
    }
    state.counters["frames"] = static_cast<double>(animation.Progress.size());
}

[[maybe_unused]] const bool Registered = [] {
    RegisterForEveryEffect("Paint", [](benchmark::State& state, TAnimationOperation operation, TSize size) {
        Paint(state, operation, size, false);
    });
    for (TAnimationOperation operation : {aoZoom, aoMosaic, aoTwister})
        for (TSize size : {DemoSize, FullHd})
            benchmark::RegisterBenchmark(
                ("Paint/" + std::string(Effects[operation].Name) + "/Smooth/" + size.Name()).c_str(),
                [operation, size](benchmark::State& state) { Paint(state, operation, size, true); });
    return true;
}();

} // namespace
} // namespace trelvix::bench
