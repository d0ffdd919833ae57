#include "component/effects/Extended.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/graphics/Portability.h"

namespace trelvix {

static_assert(std::numeric_limits<double>::is_iec559, "doubles are IEEE 754 binary64");

TExtended TExtended::FromInteger(std::int64_t value)
{
    const bool negative = value < 0;
    // The magnitude, INT64_MIN included.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return extended::Round(negative, 127, {0, magnitude}, Digits);
}

TExtended TExtended::FromDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = significand × 2^(e - 1075): denormals have e = 1 and no hidden bit.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = biased == 0 ? 1 : biased;
    return extended::Round(negative, e - 1075 + 127, {0, significand}, Digits);
}

std::strong_ordering operator<=>(const TExtended& a, const TExtended& b)
{
    if (a.IsZero() && b.IsZero())
        return std::strong_ordering::equal;
    if (a.Negative() != b.Negative() || a.IsZero() || b.IsZero()) {
        // Signs differ, or one is zero: the sign of each decides.
        const int sa = a.IsZero() ? 0 : (a.Negative() ? -1 : 1);
        const int sb = b.IsZero() ? 0 : (b.Negative() ? -1 : 1);
        return sa <=> sb;
    }
    if (a.Exponent() == b.Exponent() && a.Mantissa() == b.Mantissa())
        return std::strong_ordering::equal;
    const bool smaller = extended::SmallerMagnitude(a, b);
    return (smaller != a.Negative()) ? std::strong_ordering::less : std::strong_ordering::greater;
}

std::int64_t TExtended::Truncated() const
{
    if (IsZero() || FExponent < 0)
        return 0;
    if (FExponent >= 63)  // beyond the 64-bit range: the nearest end
        return FNegative ? INT64_MIN : INT64_MAX;
    const auto magnitude = static_cast<std::int64_t>(FMantissa >> (63 - FExponent));
    return FNegative ? -magnitude : magnitude;
}

std::int64_t TExtended::RoundedHalfEven() const
{
    if (IsZero() || FExponent < -1)
        return 0;  // below 1/2
    if (FExponent >= 63)  // beyond the 64-bit range: the nearest end
        return FNegative ? INT64_MIN : INT64_MAX;
    // The whole part and the fraction, the fraction's bits left-aligned in 64 bits.
    const std::uint64_t whole = FExponent < 0 ? 0 : FMantissa >> (63 - FExponent);
    const std::uint64_t fraction = FExponent < 0 ? FMantissa : FMantissa << (FExponent + 1);
    const std::uint64_t half = std::uint64_t{1} << 63;
    const bool up = fraction > half || (fraction == half && (whole & 1u) != 0);
    const auto magnitude = static_cast<std::int64_t>(whole + (up ? 1u : 0u));
    return FNegative ? -magnitude : magnitude;
}

} // namespace trelvix
