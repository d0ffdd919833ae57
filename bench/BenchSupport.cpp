#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/PixelPool.h"

namespace trelvix::bench {

std::unique_ptr<TBitmap> DemoLikePicture(TSize size)
{
    auto picture = std::make_unique<TBitmap>();
    picture->Canvas().Brush.Color = RGBColor(192, 192, 192);
    picture->SetSize(size.W, size.H);
    picture->Canvas().FillRect(Rect(0, 0, size.W, size.H));
    const TColor colours[] = {RGBColor(200, 40, 40), RGBColor(40, 120, 200), RGBColor(250, 200, 40),
                              RGBColor(30, 30, 30)};
    for (int i = 0; i < 12; ++i) {
        const std::int32_t x = size.W * (i + 1) / 14, y = size.H / 5 + (i % 3) * size.H / 5;
        const std::int32_t r = std::max(2, size.H / 8);
        picture->Canvas().Brush.Color = colours[i % 4];
        picture->Canvas().FillRect(Rect(x - r, y - r / 2, x + r, y + r));
    }
    return picture;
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
            benchmark::DoNotOptimize(frame.get());
            benchmark::ClobberMemory();
        }
    });
}

} // namespace trelvix::bench
