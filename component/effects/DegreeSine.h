#pragma once
// Whole-degree angles and their scaled sines, shared by Twister and Wave.
#include <cstddef>
#include <cstdint>

namespace trelvix {

// angle + step on a signed 32-bit angle that wraps around instead of overflowing.
constexpr std::int32_t WrapAngle(std::int32_t angle, std::int32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(angle) + static_cast<std::uint32_t>(step));
}

// scale × sin(angle°), the angle turned into radians as angle × π × (1/180), all in extended
// precision (64-bit mantissa), rounded to the nearest integer with ties to the even neighbour.
std::int64_t ScaledDegreeSine(std::int64_t scale, std::int32_t angle);

// out[i] = ScaledDegreeSine(scale, angle + i × step) for i < count, the angle wrapping as
// WrapAngle does.
void ScaledDegreeSines(std::int64_t scale, std::int32_t angle, std::int32_t step, std::size_t count,
                       std::int64_t* out);

} // namespace trelvix
