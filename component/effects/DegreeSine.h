#pragma once
// Whole-degree angles and their scaled sines, shared by Twister and Wave.
#include <cstddef>
#include <cstdint>

#include "component/effects/Extended.h"

namespace trelvix {

// angle + step on a signed 32-bit angle that wraps around instead of overflowing.
constexpr std::int32_t WrapAngle(std::int32_t angle, std::int32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(angle) + static_cast<std::uint32_t>(step));
}

// angle × π × (1/180) in extended precision: π and 1/180 each the nearest 64-bit value, each
// product rounded.
TExtended DegreeRadians(std::int32_t angle);

// sin(x) in extended precision, for |x| < 2^26, the same bits on every processor: those of the
// GNU C library's sinl on x86-64 (the x87 format), the frames' sine from the start.
TExtended ExtendedSine(const TExtended& x);

// ExtendedSine(DegreeRadians(angle)).
TExtended ExtendedDegreeSine(std::int32_t angle);

// scale × sine rounded to 64 bits, then to the nearest integer with ties to the even one.
std::int64_t ScaleDegreeSine(std::int64_t scale, const TExtended& sine);

// scale × sin(angle°), the angle turned into radians as angle × π × (1/180), all in extended
// precision (64-bit mantissa), rounded to the nearest integer with ties to the even neighbour.
std::int64_t ScaledDegreeSine(std::int64_t scale, std::int32_t angle);

// out[i] = ScaledDegreeSine(scale, angle + i × step) for i < count, the angle wrapping as
// WrapAngle does.
void ScaledDegreeSines(std::int64_t scale, std::int32_t angle, std::int32_t step, std::size_t count,
                       std::int64_t* out);

} // namespace trelvix
