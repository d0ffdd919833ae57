#include "platform/graphics/CpuFeatures.h"

namespace trelvix {

const TCpuFeatures& CpuFeatures()
{
    static const TCpuFeatures features = [] {
        TCpuFeatures f;
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
        __builtin_cpu_init();  // this may run before the run-time library's own set-up
        f.Ssse3 = __builtin_cpu_supports("ssse3") != 0;
        f.Avx2 = __builtin_cpu_supports("avx2") != 0;
        f.Avx512f = __builtin_cpu_supports("avx512f") != 0;
#endif
        return f;
    }();
    return features;
}

} // namespace trelvix
