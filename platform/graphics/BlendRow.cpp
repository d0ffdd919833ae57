// BlendRow: the portable loop, and the same arithmetic in vectors of 16-bit lanes (Highway,
// compiled for each target by foreach_target.h, which includes this file once per target).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/BlendRow.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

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

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(BlendRowVector);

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

} // namespace trelvix
#endif
