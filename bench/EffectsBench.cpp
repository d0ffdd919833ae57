// Mean cost of one paint (frame composition plus the final copy onto the control's surface)
// over a whole animation of every effect, with the demonstration program's preset.
#include <vector>

#include "bench/BenchSupport.h"
#include "component/FrameComposition.h"
#include "component/presets/Presets.h"

namespace trelvix::bench {
namespace {

constexpr std::int32_t StartupDelta = 1;  // what the demonstration program shows at start-up
constexpr int MaxFrames = 10000;

struct TAnimation {
    std::vector<std::int32_t> Progress;  // Progress before each paint, from Start to the end
};

TDrawContext MakeContext(TBitmap& frame, const TBitmap& picture, TSize size, const TEffectPreset& preset,
                         std::int32_t& progress)
{
    return TDrawContext{frame, picture, size.W, size.H, preset.Delta.value_or(StartupDelta),
                        amLeft, false, clBlack, coRGB, progress};
}

// The Progress values a playing control paints with: -1 after Start, then one tick each.
TAnimation Animation(const TBitmap& picture, TSize size, const TEffectPreset& preset, TColor background)
{
    TAnimation animation;
    std::int32_t progress = -1;
    for (int frames = 0; frames < MaxFrames; ++frames) {
        animation.Progress.push_back(progress);
        TBitmap frame;
        TDrawContext context = MakeContext(frame, picture, size, preset, progress);
        ComposeFrame(context, preset.Operation, background, false);
        if (context.Finished)
            break;
        progress = static_cast<std::int32_t>(static_cast<std::uint32_t>(progress) +
                                             static_cast<std::uint32_t>(preset.Steps));
    }
    return animation;
}

void PaintCase(benchmark::State& state, TAnimationOperation operation, TSize size)
{
    const TEffectPreset& preset = PresetFor(operation);
    auto picture = DemoLikePicture(size);
    const TColor background = static_cast<TColor>(picture->ScanLine(0)[0]);
    const TAnimation animation = Animation(*picture, size, preset, background);
    TBitmap surface;
    std::size_t next = 0;
    for (auto _ : state) {
        std::int32_t progress = animation.Progress[next];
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
    for (TSize size : {DemoSize, FullHd})
        for (const TEffectInfo& effect : Effects)
            benchmark::RegisterBenchmark(("Paint/" + std::string(effect.Name) + "/" + size.Name()).c_str(),
                                         [op = effect.Operation, size](benchmark::State& s) {
                                             PaintCase(s, op, size);
                                         });
    return true;
}();

} // namespace
} // namespace trelvix::bench
