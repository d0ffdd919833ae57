// The software extended sine against the x87 for every 32-bit angle, outside the test suite
// (it takes a while): counts the angles whose radians or sine differ from the hardware's in any
// bit, and for the angles within 100 000 degrees and a seeded million more, how often the C
// library's sine (and so ours) is not the correctly rounded one, judged by a quadruple-precision
// sine (GCC's libquadmath). x86-64 only.
//
//   cmake --build build --target trelvix-sine-sweep && build/tools/sine-sweep/trelvix-sine-sweep [THREADS [FROM TO]]
//
// FROM and TO (0 to 64) sweep only the 64ths [FROM, TO) of the angles, as unsigned 32-bit
// values, so that a long run can be split.
#include <quadmath.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Extended.h"
#include "platform/graphics/Portability.h"
#include "tests/support/HardwareExtended.h"

static_assert(trelvix::test::HardwareExtended, "the x87's extended format is the reference");

namespace {

using trelvix::TExtended;
using trelvix::THardwareExtended;
using trelvix::TQuadruple;
using trelvix::test::FromHardware;
using trelvix::test::HardwareRadians;
using trelvix::test::SameBits;

// Whether sin(x) rounded correctly to 64 bits is `result`: 1 yes, 0 no, -1 too close to call
// with a quadruple-precision sine (113 bits, within an ulp or so).
int CorrectlyRounded(THardwareExtended x, THardwareExtended result)
{
    const TQuadruple exact = sinq(static_cast<TQuadruple>(x));
    const TQuadruple here = static_cast<TQuadruple>(result);
    constexpr THardwareExtended Infinity = std::numeric_limits<THardwareExtended>::infinity();
    const TQuadruple up = static_cast<TQuadruple>(std::nextafter(result, Infinity));
    const TQuadruple down = static_cast<TQuadruple>(std::nextafter(result, -Infinity));
    const TQuadruple upper = (here + up) / 2, lower = (here + down) / 2;  // the midpoints, exact
    const TQuadruple margin = fabsq(exact) * static_cast<TQuadruple>(1e-32L);  // far above the quadruple sine's error
    if (exact < upper - margin && exact > lower + margin)
        return 1;
    if (exact > upper + margin || exact < lower - margin)
        return 0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
    const auto start = std::chrono::steady_clock::now();

    // Every angle of the range, in slices handed out to the threads.
    constexpr std::uint64_t Slice = std::uint64_t{1} << 20;
    constexpr std::uint64_t Angles = std::uint64_t{1} << 32;
    const std::uint64_t from = argc > 3 ? std::strtoull(argv[2], nullptr, 10) : 0;
    const std::uint64_t to = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 64;
    if (from >= to || to > 64) {
        std::fprintf(stderr, "FROM and TO: 64ths, 0 <= FROM < TO <= 64\n");
        return 2;
    }
    const std::uint64_t begin = from * (Angles / 64), end = to * (Angles / 64);
    std::atomic<std::uint64_t> next{begin}, differ{0}, done{begin};
    auto sweep = [&] {
        for (;;) {
            const std::uint64_t first = next.fetch_add(Slice);
            if (first >= end)
                return;
            std::uint64_t here = 0;
            for (std::uint64_t u = first; u < first + Slice; ++u) {
                const auto angle = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
                const THardwareExtended radians = HardwareRadians(angle);
                const TExtended soft = trelvix::DegreeRadians(angle);
                if (!SameBits(soft, FromHardware(radians)) ||
                    !SameBits(trelvix::ExtendedSine(soft), FromHardware(std::sin(radians)))) {
                    if (here++ < 10)
                        std::printf("differs at %d\n", angle);
                }
            }
            differ += here;
            const std::uint64_t finished = done.fetch_add(Slice) + Slice;
            if (finished % (Angles / 64) == 0) {
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%5.1f%% after %.0f s\n", 100.0 * static_cast<double>(finished) / static_cast<double>(Angles),
                            seconds);
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(sweep);
    for (std::thread& t : pool)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("angles %llu to %llu (as unsigned, of 2^32): %llu differ from the x87 (radians or sine) in %.0f s "
                "on %u threads\n",
                static_cast<unsigned long long>(begin), static_cast<unsigned long long>(end - 1),
                static_cast<unsigned long long>(differ.load()), seconds, threads);

    // The C library's sine against the correctly rounded one.
    std::vector<std::int32_t> sample;
    for (std::int32_t a = -100000; a <= 100000; ++a)
        sample.push_back(a);
    std::mt19937 random(20260527);
    for (int i = 0; i < 1000000; ++i)
        sample.push_back(static_cast<std::int32_t>(random()));
    std::uint64_t wrong = 0, unsure = 0;
    int shown = 0;
    for (const std::int32_t angle : sample) {
        const THardwareExtended x = HardwareRadians(angle);
        const int verdict = CorrectlyRounded(x, std::sin(x));
        if (verdict == 0) {
            ++wrong;
            if (shown++ < 5)
                std::printf("angle %d: the sine is not the correctly rounded one\n", angle);
        }
        unsure += verdict < 0 ? 1 : 0;
    }
    std::printf("of %zu sampled angles, %llu sines are not correctly rounded (%llu too close to call)\n",
                sample.size(), static_cast<unsigned long long>(wrong), static_cast<unsigned long long>(unsure));
    return differ.load() == 0 ? 0 : 1;
}
