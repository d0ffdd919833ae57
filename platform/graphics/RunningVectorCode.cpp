// Which code the vector code's dispatch runs: a function compiled for every target (by
// foreach_target.h, which includes this file once per target) that names its own target.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/RunningVectorCode.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <cstdint>

#include "platform/graphics/VectorCode.h"

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {

std::int64_t OwnTarget() { return HWY_TARGET; }

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(OwnTarget);

TVectorCode RunningVectorCode()
{
    if (!VectorCodeRuns())
        return TVectorCode::Portable;
    return static_cast<TVectorCode>(HWY_DYNAMIC_DISPATCH(OwnTarget)());
}

} // namespace trelvix
#endif
