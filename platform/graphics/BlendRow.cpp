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
// Four pixels' worth of bytes at a time per 64 bits: the bytes 0 and 2 of every pixel (`low`)
// and 1 and 3 (`high`) in 16-bit lanes of their own, where the sums of BlendLanes fit, and
// divided as BlendLanes divides them: the high 16 bits of x * 0x8081 are 128 times the
// quotient plus less than 128. The high part's quotient goes straight to the high byte of its
// lane (doubling those bits and keeping the top byte), where the green byte belongs.
void BlendPixelsVector(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* weights, std::uint16_t m,
                       std::size_t count)
{
    const hn::ScalableTag<std::uint32_t> d;
    const hn::Repartition<std::uint16_t, decltype(d)> d16;
    const std::size_t lanes = hn::Lanes(d);
    auto pair = [&](std::uint32_t a, std::uint32_t b) { return hn::BitCast(d16, hn::Set(d, a | b << 16)); };
    // The fourth byte's quotient is dropped.
    const auto lowWeights = pair(weights[0], weights[2]);
    const auto highWeights = pair(weights[1], 0);
    const auto own = hn::Set(d16, m), lowByte = hn::Set(d16, 0x00FF), divisor = hn::Set(d16, 0x8081);
    const auto green = hn::Set(d, 0x0000FF00u);
    // 128 times the quotient of each byte of a part, plus less than 128.
    auto blend = [&](auto part, auto partWeights) {
        return hn::MulHigh(hn::Add(partWeights, hn::Mul(part, own)), divisor);
    };
    auto blendPixels = [&](auto v) {
        const auto bytes = hn::BitCast(d16, v);
        const auto low = hn::BitCast(d, hn::ShiftRight<7>(blend(hn::And(bytes, lowByte), lowWeights)));
        const auto highParts = blend(hn::ShiftRight<8>(bytes), highWeights);
        const auto high = hn::BitCast(d, hn::Add(highParts, highParts));
        return hn::Or(low, hn::And(high, green));
    };
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(blendPixels(hn::LoadU(d, in + i)), d, out + i);
    if (i < count) {
        // The last pixels, through a vector of their own.
        const std::size_t rest = count - i;
        HWY_ALIGN std::uint32_t last[hn::MaxLanes(d)] = {};
        std::copy_n(in + i, rest, last);
        hn::Store(blendPixels(hn::Load(d, last)), d, last);
        std::copy_n(last, rest, out + i);
    }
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
