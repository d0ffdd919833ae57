#pragma once
// Extended precision in software: numbers with a 64-bit mantissa, the x87's 80-bit format
// without its special values, so that the effects' sines and the time pacing give the same
// bits on every processor and with every compiler, whatever its native extended type is.
#include <bit>
#include <compare>
#include <cstdint>

#include "platform/graphics/Portability.h"

namespace trelvix {

// A number (-1)^Negative × Mantissa × 2^(Exponent - 63): the mantissa's top bit is set, or
// the mantissa is 0 and the number is a zero of either sign. Every operation rounds its exact
// result once to the nearest value of 64 bits (or 53, for the steps of the sine that the C
// library takes in double precision), ties to the even one, as the x87 does in its default
// mode; the exponent is an int, wider than the x87's range, which no use here leaves (they
// stay between 2^-1100 and 2^1100), so nothing overflows or becomes denormal. There are no
// infinities and no NaNs: callers handle those at their edge.
class TExtended {
public:
    static constexpr int Digits = 64;        // the x87's extended format
    static constexpr int DoubleDigits = 53;  // an IEEE double's

    constexpr TExtended() = default;  // +0
    constexpr TExtended(bool negative, int exponent, std::uint64_t mantissa)
        : FMantissa(mantissa), FExponent(mantissa == 0 ? 0 : exponent), FNegative(negative)
    {
    }

    // Exactly the integer or the double (which must be finite).
    static TExtended FromInteger(std::int64_t value);
    static TExtended FromDouble(double value);

    bool Negative() const { return FNegative; }
    int Exponent() const { return FExponent; }
    std::uint64_t Mantissa() const { return FMantissa; }
    bool IsZero() const { return FMantissa == 0; }

    TExtended operator-() const { return {!FNegative, FExponent, FMantissa}; }
    TExtended Abs() const { return {false, FExponent, FMantissa}; }
    // × 2^power, exactly.
    TExtended Scaled(int power) const { return {FNegative, FExponent + power, FMantissa}; }

    // Sum, difference and product rounded to `digits` bits (Digits or DoubleDigits).
    static TExtended Add(const TExtended& a, const TExtended& b, int digits = Digits);
    static TExtended Subtract(const TExtended& a, const TExtended& b, int digits = Digits)
    {
        return Add(a, -b, digits);
    }
    static TExtended Multiply(const TExtended& a, const TExtended& b, int digits = Digits);

    friend TExtended operator+(const TExtended& a, const TExtended& b) { return Add(a, b); }
    friend TExtended operator-(const TExtended& a, const TExtended& b) { return Subtract(a, b); }
    friend TExtended operator*(const TExtended& a, const TExtended& b) { return Multiply(a, b); }

    // Zeros of either sign are equal.
    friend std::strong_ordering operator<=>(const TExtended& a, const TExtended& b);
    friend bool operator==(const TExtended& a, const TExtended& b) { return (a <=> b) == 0; }

    // The integer towards zero, and the nearest integer with ties to the even one; both for
    // magnitudes below 2^63.
    std::int64_t Truncated() const;
    std::int64_t RoundedHalfEven() const;

private:
    std::uint64_t FMantissa = 0;
    int FExponent = 0;
    bool FNegative = false;
};

// The arithmetic, inline: the sine takes some eighty steps.
namespace extended {

// (-1)^negative × wide × 2^(exponent - 127), rounded to `digits` bits, ties to even. Bits
// that an alignment pushed out of `wide` were folded into its lowest bit (jamming): they lie
// far below the rounding position, so they only break ties and the result is the correctly
// rounded one of the exact value.
inline TExtended Round(bool negative, int exponent, TUint128 wide, int digits)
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
inline TUint128 ShiftRightJamming(TUint128 wide, int shift)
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
inline bool SmallerMagnitude(const TExtended& a, const TExtended& b)
{
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && !b.IsZero();
    if (a.Exponent() != b.Exponent())
        return a.Exponent() < b.Exponent();
    return a.Mantissa() < b.Mantissa();
}

} // namespace extended

inline TExtended TExtended::Add(const TExtended& a, const TExtended& b, int digits)
{
    if (a.IsZero() && b.IsZero())  // -0 only from -0 + -0, in the mode of nearest values
        return TExtended(a.Negative() && b.Negative(), 0, 0);
    if (a.IsZero())
        return extended::Round(b.Negative(), b.Exponent(), {b.Mantissa(), 0}, digits);
    if (b.IsZero())
        return extended::Round(a.Negative(), a.Exponent(), {a.Mantissa(), 0}, digits);
    const bool swap = extended::SmallerMagnitude(a, b);
    const TExtended& big = swap ? b : a;
    const TExtended& small = swap ? a : b;
    // Both as 128-bit numbers whose bit 127 stands for 2^big.Exponent: the mantissas in the
    // high halves, the smaller one shifted down by the difference of the exponents.
    const int difference = big.Exponent() - small.Exponent();
    const TUint128 x{big.Mantissa(), 0};
    const TUint128 y = extended::ShiftRightJamming({small.Mantissa(), 0}, difference > 200 ? 200 : difference);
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
        return extended::Round(big.Negative(), exponent, sum, digits);
    }
    TUint128 difference128{x.High - y.High, x.Low - y.Low};
    if (x.Low < y.Low)
        --difference128.High;
    if (difference128.High == 0 && difference128.Low == 0)
        return TExtended();  // x - x is +0
    return extended::Round(big.Negative(), exponent, difference128, digits);
}

inline TExtended TExtended::Multiply(const TExtended& a, const TExtended& b, int digits)
{
    const bool negative = a.Negative() != b.Negative();
    if (a.IsZero() || b.IsZero())
        return TExtended(negative, 0, 0);
    // Ma × Mb lies in [2^126, 2^128): its bit 127 stands for 2^(Ea + Eb + 1).
    return extended::Round(negative, a.Exponent() + b.Exponent() + 1, MultiplyWide(a.Mantissa(), b.Mantissa()), digits);
}

} // namespace trelvix
