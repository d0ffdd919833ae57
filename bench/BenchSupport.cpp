/*
 * Supplies what the benchmarks share: the sample picture, the baseline case, the drawing context
 * and the Progress values an effect runs through. Animation finds those values by composing each
 * frame through MakeContext and ComposeFrame, so it costs a whole run of the effect and belongs
 * before a timed loop. The registered lambdas capture sizes and operations by value, because they
 * run long after the registering loops have ended.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstring>

#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"
#include "platform/graphics/PixelPool.h"
#include "tests/support/Fixtures.h"

namespace trelvix::bench {

std::unique_ptr<TBitmap> DemoLikePicture(TSize size)
{
    return test::DemoLikePicture(size.W, size.H);
}

void RegisterBaseline(TSize size)
{
    benchmark::RegisterBenchmark(("Baseline/" + size.Name()).c_str(), [size](benchmark::State& state) {
        auto picture = DemoLikePicture(size);
        const std::uint32_t* src = picture->Bits();
        const std::size_t area = static_cast<std::size_t>(size.W) * size.H;
        for (auto _ : state) {
            PixelBlock frame = AcquirePixels(area);
            std::fill_n(frame.get(), area, 0xC0C0C0u);
            std::memcpy(frame.get(), src, area * sizeof(std::uint32_t));
            // Marks the pixels as used, so that the compiler can't drop a copy whose result
            // nothing reads.
            benchmark::DoNotOptimize(frame.get());
            benchmark::ClobberMemory();
        }
    });
}

TDrawContext MakeContext(TBitmap& frame, const TBitmap& picture, TSize size, const TEffectPreset& preset,
                         std::int32_t progress)
{
    return TDrawContext{frame, picture, size.W, size.H, preset.Delta.value_or(StartupDelta),
                        amLeft, false, clBlack, coRGB, progress};
}

TAnimation Animation(const TBitmap& picture, TSize size, const TEffectPreset& preset)
{
    constexpr int MaxFrames = 10000;
    // Takes the top-left pixel as background, so the picture needs at least one pixel.
    const TColor background = static_cast<TColor>(picture.ScanLine(0)[0]);
    TAnimation animation;
    std::int32_t progress = -1;
    for (int frames = 0; frames < MaxFrames; ++frames) {
        // Adds as unsigned because signed overflow is undefined. From -1 with Steps 1 the first
        // value is 0.
        progress = static_cast<std::int32_t>(static_cast<std::uint32_t>(progress) +
                                             static_cast<std::uint32_t>(preset.Steps));
        // Recorded before ComposeFrame can clamp it: the list holds what a paint starts with,
        // while the clamped value feeds the next step.
        animation.Progress.push_back(progress);
        TBitmap frame;
        TDrawContext context = MakeContext(frame, picture, size, preset, progress);
        ComposeFrame(context, preset.Operation, background, false);
        progress = context.Progress;  // as a paint of the control stores it
        if (context.Finished)
            break;
    }
    return animation;
}

void RegisterForEveryEffect(const std::string& kind, TEffectCase run)
{
    for (TSize size : {DemoSize, FullHd})
        for (const TEffectInfo& effect : Effects)
            benchmark::RegisterBenchmark((kind + "/" + effect.Name + "/" + size.Name()).c_str(),
                                         [run, op = effect.Operation, size](benchmark::State& s) {
                                             run(s, op, size);
                                         });
}

} // namespace trelvix::bench
