#pragma once
// The vector instructions this processor offers beyond what every x86-64 processor has, read
// once. Code built for them is chosen at run time; off x86 every answer is false.

namespace trelvix {

struct TCpuFeatures {
    bool Ssse3 = false;
    bool Avx2 = false;
    bool Avx512f = false;
};

const TCpuFeatures& CpuFeatures();

} // namespace trelvix
