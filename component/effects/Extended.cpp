#include "component/effects/Extended.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/graphics/Portability.h"

namespace trelvix {

static_assert(std::numeric_limits<double>::is_iec559, "doubles are IEEE 754 binary64");

namespace {

// (-1)^negative × wide × 2^(exponent - 127), rounded to `digits` bits, ties to even. Bits
// that an alignment pushed out of `wide` were folded into its lowest bit (jamming): they lie
// far below the rounding position, so they only break ties and the result is the correctly
// rounded one of the exact value.
TExtended Round(bool negative, int exponent, TUint128 wide, int digits)
{
    if (wide.High == 0 && wide.Low == 0)
        return TExtended(negative, 0, 0);
    // Normalise: the top bit of High set.
    if (wide.High == 0) {
        wide.High = wide.Low;
        wide.Low = 0;
        exponent -= 64;
    }
    const int zeros = std::countl_zero(wide.High);
    if (zeros > 0) {
        wide.High = (wide.High << zeros) | (wide.Low >> (64 - zeros));
        wide.Low <<= zeros;
        exponent -= zeros;
    }
    // Keep the top `digits` bits of High; the rest of High and all of Low decide the rounding.
    const int drop = 64 - digits;  // bits of High below the kept ones
    std::uint64_t kept = drop == 0 ? wide.High : wide.High >> drop;
    bool above = false, tie = false;
    if (drop == 0) {
        above = wide.Low > (std::uint64_t{1} << 63);
        tie = wide.Low == (std::uint64_t{1} << 63);
    } else {
        const std::uint64_t rest = wide.High & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        above = rest > half || (rest == half && wide.Low != 0);
        tie = rest == half && wide.Low == 0;
    }
    if (above || (tie && (kept & 1) != 0)) {
        ++kept;
        // A carry out of the kept bits: the mantissa became 2^digits.
        if (digits == 64 ? kept == 0 : kept == (std::uint64_t{1} << digits)) {
            kept = std::uint64_t{1} << (digits - 1);
            ++exponent;
        }
    }
    return TExtended(negative, exponent, drop == 0 ? kept : kept << drop);
}

// wide >> shift, the bits shifted out folded into the lowest bit.
TUint128 ShiftRightJamming(TUint128 wide, int shift)
{
    if (shift == 0)
        return wide;
    if (shift < 64) {
        const bool lost = (wide.Low << (64 - shift)) != 0;
        return {wide.High >> shift, (wide.High << (64 - shift)) | (wide.Low >> shift) | (lost ? 1u : 0u)};
    }
    if (shift < 128) {
        const int inner = shift - 64;
        const bool lost = wide.Low != 0 || (inner > 0 && (wide.High << (64 - inner)) != 0);
        return {0, (inner == 0 ? wide.High : wide.High >> inner) | (lost ? 1u : 0u)};
    }
    return {0, (wide.High != 0 || wide.Low != 0) ? 1u : 0u};
}

// |a| < |b|
bool SmallerMagnitude(const TExtended& a, const TExtended& b)
{
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && !b.IsZero();
    if (a.Exponent() != b.Exponent())
        return a.Exponent() < b.Exponent();
    return a.Mantissa() < b.Mantissa();
}

} // namespace

TExtended TExtended::FromInteger(std::int64_t value)
{
    const bool negative = value < 0;
    // The magnitude, INT64_MIN included.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Round(negative, 127, {0, magnitude}, Digits);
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
    return Round(negative, e - 1075 + 127, {0, significand}, Digits);
}

TExtended TExtended::Add(const TExtended& a, const TExtended& b, int digits)
{
    if (a.IsZero() && b.IsZero())  // -0 only from -0 + -0, in the mode of nearest values
        return TExtended(a.Negative() && b.Negative(), 0, 0);
    if (a.IsZero())
        return Round(b.Negative(), b.Exponent(), {b.Mantissa(), 0}, digits);
    if (b.IsZero())
        return Round(a.Negative(), a.Exponent(), {a.Mantissa(), 0}, digits);
    const bool swap = SmallerMagnitude(a, b);
    const TExtended& big = swap ? b : a;
    const TExtended& small = swap ? a : b;
    // Both as 128-bit numbers whose bit 127 stands for 2^big.Exponent: the mantissas in the
    // high halves, the smaller one shifted down by the difference of the exponents.
    const int difference = big.Exponent() - small.Exponent();
    const TUint128 x{big.Mantissa(), 0};
    const TUint128 y = ShiftRightJamming({small.Mantissa(), 0}, difference > 200 ? 200 : difference);
    int exponent = big.Exponent();
    if (big.Negative() == small.Negative()) {
        TUint128 sum{x.High + y.High, x.Low + y.Low};
        if (sum.Low < x.Low)
            ++sum.High;
        if (sum.High < x.High) {  // a carry out of 128 bits: one bit down, jamming
            const bool lost = (sum.Low & 1u) != 0;
            sum = {(sum.High >> 1) | (std::uint64_t{1} << 63), (sum.Low >> 1) | (sum.High << 63) | (lost ? 1u : 0u)};
            ++exponent;
        }
        return Round(big.Negative(), exponent, sum, digits);
    }
    TUint128 difference128{x.High - y.High, x.Low - y.Low};
    if (x.Low < y.Low)
        --difference128.High;
    if (difference128.High == 0 && difference128.Low == 0)
        return TExtended();  // x - x is +0
    return Round(big.Negative(), exponent, difference128, digits);
}

TExtended TExtended::Multiply(const TExtended& a, const TExtended& b, int digits)
{
    const bool negative = a.Negative() != b.Negative();
    if (a.IsZero() || b.IsZero())
        return TExtended(negative, 0, 0);
    // Ma × Mb lies in [2^126, 2^128): its bit 127 stands for 2^(Ea + Eb + 1).
    return Round(negative, a.Exponent() + b.Exponent() + 1, MultiplyWide(a.Mantissa(), b.Mantissa()), digits);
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
    const bool smaller = SmallerMagnitude(a, b);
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
