// BlendRow: the portable loop, and the same arithmetic in vectors of 16-bit lanes (Highway,
// compiled for each target by foreach_target.h, which includes this file once per target).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/BlendRow.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <algorithm>

#include "platform/graphics/BlendRow.h"
#include "platform/graphics/VectorCode.h"

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Bytes [i, i + lanes of d16) of the row.
template <class D16>
HWY_INLINE void BlendLanes(D16 d16, std::uint8_t* row, const std::uint16_t* weights, hn::Vec<D16> m, std::size_t i)
{
    const hn::Rebind<std::uint8_t, D16> d8;
    const hn::RebindToSigned<D16> di16;
    const auto x = hn::Add(hn::LoadU(d16, weights + i), hn::Mul(hn::PromoteTo(d16, hn::LoadU(d8, row + i)), m));
    const auto quotient = hn::ShiftRight<7>(hn::MulHigh(x, hn::Set(d16, 0x8081)));  // at most 255
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, quotient)), d8, row + i);
}

void BlendRowVector(std::uint8_t* row, const std::uint16_t* weights, std::uint16_t m, std::size_t count)
{
    const hn::ScalableTag<std::uint16_t> d;
    const hn::CappedTag<std::uint16_t, 1> one;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        BlendLanes(d, row, weights, hn::Set(d, m), i);
    for (; i < count; ++i)
        BlendLanes(one, row, weights, hn::Set(one, m), i);
}

#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns).
void BlendPixelsVector(std::uint32_t*, const std::uint32_t*, const std::uint16_t*, std::uint16_t, std::size_t) {}
#else
// The bytes of `lower` and `upper`, 16-bit lanes below 256 each made by ZipLower and ZipUpper
// of a vector of bytes, put back in that vector's order. x86's byte packing, like those two,
// works within each 128 bits; elsewhere (and in Highway's emulated vectors) the even bytes are
// picked.
template <class D8, class V16>
HWY_INLINE hn::Vec<D8> PackBytes([[maybe_unused]] D8 d8, V16 lower, V16 upper)
{
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return hn::Vec<D8>{_mm512_packus_epi16(lower.raw, upper.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return hn::Vec<D8>{_mm256_packus_epi16(lower.raw, upper.raw)};
#elif HWY_ARCH_X86 && (HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3)
    return hn::Vec<D8>{_mm_packus_epi16(lower.raw, upper.raw)};
#else
    return hn::ConcatEven(d8, hn::BitCast(d8, upper), hn::BitCast(d8, lower));
#endif
}

// Every byte of the pixels in a 16-bit lane of its own (ZipLower and ZipUpper with zeros), where
// the sums of BlendLanes fit. Each sum x (below 255 * 256) is divided as the high 16 bits of
// (x + 1) * 257, which equal x / 255 rounded down: with x = 255q + r (q <= 255, r <= 254),
// (x + 1) * 257 = 65536q + 257(r + 1) - q, and 0 < 257(r + 1) - q < 65536. A fourth byte's lane
// takes the weight 0 for its byte and 0 besides, so its sum and its quotient are 0.
void BlendPixelsVector(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* weights, std::uint16_t m,
                       std::size_t count)
{
    const hn::ScalableTag<std::uint32_t> d;
    const hn::Repartition<std::uint8_t, decltype(d)> d8;
    const hn::Repartition<std::uint16_t, decltype(d)> d16;
    const hn::Repartition<std::uint64_t, decltype(d)> d64;
    const std::size_t lanes = hn::Lanes(d);
    // The four lanes of a pixel, blue first.
    auto pixel = [&](std::uint64_t b, std::uint64_t g, std::uint64_t r, std::uint64_t fourth) {
        return hn::BitCast(d16, hn::Set(d64, b | g << 16 | r << 32 | fourth << 48));
    };
    const auto own = pixel(m, m, m, 0);
    const auto plusOne = pixel(weights[0] + 1u, weights[1] + 1u, weights[2] + 1u, 1);
    const auto multiplier = hn::Set(d16, 257);
    const auto zero = hn::Zero(d8);
    auto blend = [&](auto bytes) { return hn::MulHigh(hn::Add(plusOne, hn::Mul(bytes, own)), multiplier); };
    auto blendPixels = [&](auto v) {
        const auto bytes = hn::BitCast(d8, v);
        return hn::BitCast(d, PackBytes(d8, blend(hn::ZipLower(bytes, zero)), blend(hn::ZipUpper(d16, bytes, zero))));
    };
    if (count >= lanes) {
        // The last vector's pixels are read before anything is stored (`out` may be `in`) and
        // stored last, over pixels that the loop may have stored already with the same values.
        const auto last = blendPixels(hn::LoadU(d, in + count - lanes));
        // Four vectors a step, all read before any is stored: a vector at a time, the loads
        // waited on the stores before them (with SSE4 a paint took up to 45% longer).
        std::size_t i = 0;
        for (; i + 4 * lanes <= count; i += 4 * lanes) {
            const auto a = hn::LoadU(d, in + i), b = hn::LoadU(d, in + i + lanes);
            const auto c = hn::LoadU(d, in + i + 2 * lanes), e = hn::LoadU(d, in + i + 3 * lanes);
            hn::StoreU(blendPixels(a), d, out + i);
            hn::StoreU(blendPixels(b), d, out + i + lanes);
            hn::StoreU(blendPixels(c), d, out + i + 2 * lanes);
            hn::StoreU(blendPixels(e), d, out + i + 3 * lanes);
        }
        for (; i + lanes <= count; i += lanes)
            hn::StoreU(blendPixels(hn::LoadU(d, in + i)), d, out + i);
        if (i < count)
            hn::StoreU(last, d, out + count - lanes);
        return;
    }
    // Fewer pixels than a vector holds, through a vector of their own.
    HWY_ALIGN std::uint32_t pixels[hn::MaxLanes(d)] = {};
    std::copy_n(in, count, pixels);
    hn::Store(blendPixels(hn::Load(d, pixels)), d, pixels);
    std::copy_n(pixels, count, out);
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(BlendRowVector);
HWY_EXPORT(BlendPixelsVector);

void BlendRow(std::uint8_t* row, const std::uint16_t* weights, std::uint16_t m, std::size_t count)
{
    if (VectorCodeRuns()) {
        HWY_DYNAMIC_DISPATCH(BlendRowVector)(row, weights, m, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto x = static_cast<std::uint16_t>(weights[i] + row[i] * m);
        row[i] = static_cast<std::uint8_t>(((static_cast<std::uint32_t>(x) * 0x8081u) >> 16) >> 7);
    }
}

void BlendPixels(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t weights[3], std::uint16_t m,
                 std::size_t count)
{
    if (VectorCodeRuns()) {
        HWY_DYNAMIC_DISPATCH(BlendPixelsVector)(out, in, weights, m, count);
        return;
    }
    // Two bytes of a pixel at a time, each in 16 bits of a 32-bit number, as the vector code
    // holds them; x / 255 rounded down is (x + 1 + x div 256) div 256 for every x below
    // 2^16 - 1, which adds up without carries between the two halves.
    const std::uint32_t lowWeights = weights[0] | std::uint32_t{weights[2]} << 16;
    const std::uint32_t highWeight = weights[1];
    constexpr std::uint32_t Bytes = 0x00FF00FFu, Ones = 0x00010001u;
    auto divide = [](std::uint32_t x) { return ((x + Ones + ((x >> 8) & Bytes)) >> 8) & Bytes; };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = in[i];
        const std::uint32_t low = divide(lowWeights + (v & Bytes) * m);
        const std::uint32_t high = divide(highWeight + ((v >> 8) & 0xFFu) * m);
        out[i] = low | high << 8;
    }
}

} // namespace trelvix
#endif
