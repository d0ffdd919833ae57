// AndRows: the portable loop, and the same in vectors (Highway, compiled for each target by
// foreach_target.h, which includes this file once per target).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/RowAnd.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <algorithm>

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

// Four vectors of columns at a time, then one; returns how many pixels it did.
std::size_t AndRowRunVector(std::uint32_t* out, const std::uint32_t* first, std::size_t stride, std::size_t rows,
                            std::size_t count)
{
    const hn::ScalableTag<std::uint32_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + 4 * lanes <= count; i += 4 * lanes) {
        const std::uint32_t* row = first + i;
        auto a = hn::LoadU(d, row), b = hn::LoadU(d, row + lanes);
        auto c = hn::LoadU(d, row + 2 * lanes), e = hn::LoadU(d, row + 3 * lanes);
        for (std::size_t r = 1; r < rows; ++r) {
            row += stride;
            a = hn::And(a, hn::LoadU(d, row));
            b = hn::And(b, hn::LoadU(d, row + lanes));
            c = hn::And(c, hn::LoadU(d, row + 2 * lanes));
            e = hn::And(e, hn::LoadU(d, row + 3 * lanes));
        }
        hn::StoreU(a, d, out + i);
        hn::StoreU(b, d, out + i + lanes);
        hn::StoreU(c, d, out + i + 2 * lanes);
        hn::StoreU(e, d, out + i + 3 * lanes);
    }
    for (; i + lanes <= count; i += lanes) {
        auto a = hn::LoadU(d, first + i);
        for (std::size_t r = 1; r < rows; ++r)
            a = hn::And(a, hn::LoadU(d, first + r * stride + i));
        hn::StoreU(a, d, out + i);
    }
    return i;
}

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(AndRowsVector);
HWY_EXPORT(AndRowRunVector);

void AndRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::size_t count)
{
    std::size_t i = VectorCodeRuns() ? HWY_DYNAMIC_DISPATCH(AndRowsVector)(out, a, b, count) : 0;
    for (; i < count; ++i)
        out[i] = a[i] & b[i];
}

void AndRowRun(std::uint32_t* out, const std::uint32_t* first, std::size_t stride, std::size_t rows,
               std::size_t count)
{
    if (VectorCodeRuns()) {
        const std::size_t done = HWY_DYNAMIC_DISPATCH(AndRowRunVector)(out, first, stride, rows, count);
        out += done;
        first += done;
        count -= done;
    }
    if (count == 0)
        return;
    if (rows == 1) {
        std::copy_n(first, count, out);
        return;
    }
    AndRows(out, first, first + stride, count);
    for (std::size_t r = 2; r < rows; ++r)
        AndRows(out, out, first + r * stride, count);
}

} // namespace trelvix
#endif // HWY_ONCE
