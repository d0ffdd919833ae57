#pragma once
// Extended precision in software: numbers with a 64-bit mantissa, the x87's 80-bit format
// without its special values, so that the effects' sines and the time pacing give the same
// bits on every processor and with every compiler, whatever its native extended type is.
#include <compare>
#include <cstdint>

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

} // namespace trelvix
