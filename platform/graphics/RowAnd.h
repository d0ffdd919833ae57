#pragma once
// Rows of pixels ANDed together: how a shrinking copy combines the source rows of one
// destination row's span.
#include <cstddef>
#include <cstdint>

namespace trelvix {

// out[i] = a[i] & b[i] for i < count; `out` may be `a`. Vector code where the processor has
// it; every target gives the plain loop's pixels.
void AndRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::size_t count);

} // namespace trelvix
