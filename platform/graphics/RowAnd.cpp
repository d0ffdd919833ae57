// AndRows: the portable loop, and the same in vectors (Highway, compiled for each target by
// foreach_target.h, which includes this file once per target).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/RowAnd.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "platform/graphics/RowAnd.h"
#include "platform/graphics/VectorCode.h"

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors; returns how many pixels it did.
std::size_t AndRowsVector(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::size_t count)
{
    const hn::ScalableTag<std::uint32_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(hn::And(hn::LoadU(d, a + i), hn::LoadU(d, b + i)), d, out + i);
    return i;
}

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(AndRowsVector);

void AndRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::size_t count)
{
    std::size_t i = VectorCodeRuns() ? HWY_DYNAMIC_DISPATCH(AndRowsVector)(out, a, b, count) : 0;
    for (; i < count; ++i)
        out[i] = a[i] & b[i];
}

} // namespace trelvix
#endif // HWY_ONCE
