#pragma once
// Rows of pixels ANDed together: how a shrinking copy combines the source rows of one
// destination row's span.
#include <cstddef>
#include <cstdint>

namespace trelvix {

// out[i] = a[i] & b[i] for i < count; `out` may be `a`. Vector code where the processor has
// it; every target gives the plain loop's pixels.
void AndRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::size_t count);

// out[i] = the AND of first[r * stride + i] over the rows 0 <= r < rows (rows >= 1), for
// i < count; `out` lies outside those rows. The vector code reads each row once, keeping a
// few vectors of the result in registers down all the rows; the portable code ANDs the rows
// into `out` one after another. Every target gives the plain loop's pixels.
void AndRowRun(std::uint32_t* out, const std::uint32_t* first, std::size_t stride, std::size_t rows,
               std::size_t count);

} // namespace trelvix
