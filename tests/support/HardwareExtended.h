#pragma once
// The hardware's extended precision, where there is one: on x86 long double is the x87's
// 80-bit format, against which the software type of component/effects/Extended.h is checked
// bit for bit. Elsewhere (64-bit ARM: quadruple precision) the tests that need it skip, and
// references use the software type.
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "component/effects/Extended.h"
#include "platform/graphics/Portability.h"

namespace trelvix::test {

inline constexpr bool HardwareExtended = std::numeric_limits<THardwareExtended>::digits == 64;

// The x87 value's sign, exponent and mantissa (only where HardwareExtended).
inline TExtended FromHardware(THardwareExtended value)
{
    std::uint64_t mantissa = 0;
    std::uint16_t top = 0;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof top);
    const bool negative = (top & 0x8000u) != 0;
    if (mantissa == 0)
        return TExtended(negative, 0, 0);
    return TExtended(negative, static_cast<int>(top & 0x7FFFu) - 16383, mantissa);
}

// Whether two values have the same sign, exponent and mantissa, bit for bit.
inline bool SameBits(const TExtended& a, const TExtended& b)
{
    return a.Negative() == b.Negative() && a.Exponent() == b.Exponent() && a.Mantissa() == b.Mantissa();
}

// An angle in radians as the x87 computes it: angle × π × (1/180), each product rounded.
inline THardwareExtended HardwareRadians(std::int32_t angle)
{
    using X = THardwareExtended;
    return static_cast<X>(angle) * std::numbers::pi_v<X> * (X{1} / X{180});
}

inline THardwareExtended ToHardware(const TExtended& value)
{
    THardwareExtended result = 0;
    const std::uint64_t mantissa = value.Mantissa();
    const auto top = static_cast<std::uint16_t>((value.Negative() ? 0x8000u : 0u) |
                                                (value.IsZero() ? 0u : static_cast<unsigned>(value.Exponent() + 16383)));
    std::memcpy(&result, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<unsigned char*>(&result) + 8, &top, sizeof top);
    return result;
}

} // namespace trelvix::test
