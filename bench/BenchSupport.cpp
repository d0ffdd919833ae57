#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstring>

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
            benchmark::DoNotOptimize(frame.get());
            benchmark::ClobberMemory();
        }
    });
}

} // namespace trelvix::bench
