#!/usr/bin/env python3
"""Prints the constants of the software extended sine (component/effects/DegreeSine.cpp).

The sine of an angle in extended precision follows, step for step, the long double sine of the
GNU C library on x86-64, whose results the frames of Twister and Wave have always been made of:
the argument reduced by 2/pi in 24-bit pieces (double arithmetic), then a polynomial near 0 or a
table of sines and cosines at 0.1484375 + j/128 with a short polynomial around them. This
script works out every number those steps use, from their definitions, with exact integer
arithmetic: pi, 1/180, 2/pi in 24-bit pieces, pi/2 in 24-bit pieces, the table (each sine and
cosine as the nearest 64-bit value and the nearest 64-bit value of what is left), and the
polynomials' coefficients (the C library's decimal values, each rounded to the nearest 64-bit
value as a compiler reads a long double literal).

Usage: tools/sine_constants.py > /tmp/constants.txt, then compare with the source.
"""
from fractions import Fraction

BITS = 1024  # fixed-point precision of the series and of pi


def fixed(value: Fraction) -> int:
    return (value.numerator << BITS) // value.denominator


def pi_fixed() -> int:
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239), each series summed to BITS + 16 bits.
    extra = 16
    one = 1 << (BITS + extra)

    def atan_inverse(n: int) -> int:
        total, term, k, sign = 0, one // n, 1, 1
        while term:
            total += sign * (term // k)
            term //= n * n
            k += 2
            sign = -sign
        return total

    return (16 * atan_inverse(5) - 4 * atan_inverse(239)) >> extra


def sin_cos_fixed(x: int):
    """sin and cos of x (fixed point, |x| < 1), fixed point."""
    one = 1 << BITS
    s, c = 0, 0
    term, k = one, 0  # x^k / k!
    while term:
        if k % 4 == 0:
            c += term
        elif k % 4 == 1:
            s += term
        elif k % 4 == 2:
            c -= term
        else:
            s -= term
        k += 1
        term = (term * x >> BITS) // k
    return s, c


def nearest(value: Fraction, digits: int = 64):
    """(negative, exponent, mantissa): value rounded to `digits` bits, ties to even, the
    mantissa left-aligned in 64 bits (value = mantissa * 2^(exponent - 63))."""
    if value == 0:
        return (False, 0, 0)
    negative = value < 0
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    scaled = value / Fraction(2) ** (exponent - digits + 1)  # in [2^(digits-1), 2^digits)
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    if whole == 1 << digits:
        whole >>= 1
        exponent += 1
    return (negative, exponent, whole << (64 - digits))


def value_of(parts) -> Fraction:
    negative, exponent, mantissa = parts
    v = Fraction(mantissa) * Fraction(2) ** (exponent - 63)
    return -v if negative else v


def show(parts) -> str:
    negative, exponent, mantissa = parts
    return f"{{{'true' if negative else 'false'}, {exponent}, 0x{mantissa:016X}}}"


def main():
    pi = Fraction(pi_fixed(), 1 << BITS)
    print("pi:", show(nearest(pi)))
    print("1/180:", show(nearest(Fraction(1, 180))))

    # 2/pi, 24 bits at a time after the binary point.
    two_over_pi = Fraction(2) / pi
    chunks = []
    rest = two_over_pi
    for _ in range(24):
        rest *= 1 << 24
        whole = rest.numerator // rest.denominator
        chunks.append(whole)
        rest -= whole
    print("2/pi in 24-bit pieces:", ", ".join(f"0x{c:06X}" for c in chunks))

    # pi/2, 24 bits at a time, as doubles: piece k holds bits 24k to 24k + 23 of pi/2.
    half_pi = pi / 2
    pieces = []
    done = Fraction(0)
    for k in range(8):
        scale = Fraction(2) ** (23 + 24 * k)
        upto = Fraction(int(half_pi * scale), 1) / scale
        pieces.append(nearest(upto - done, 53))
        done = upto
    print("pi/2 in 24-bit pieces:", ", ".join(show(p) for p in pieces))

    # The table at 0.1484375 + j/128: cos hi, cos lo, sin hi, sin lo.
    print("table:")
    for j in range(83):
        t = Fraction(19, 128) + Fraction(j, 128)
        s, c = sin_cos_fixed(fixed(t))
        row = []
        for v in (Fraction(c, 1 << BITS), Fraction(s, 1 << BITS)):
            hi = nearest(v)
            lo = nearest(v - value_of(hi))
            row += [hi, lo]
        print("    {" + ", ".join(show(p) for p in row) + "},")

    # The C library's polynomial coefficients (their decimal values).
    coefficients = {
        "sine near 0 (x^3 to x^17)": [
            "-1.66666666666666666666666666666666538e-01", "8.33333333333333333333333333307532934e-03",
            "-1.98412698412698412698412534478712057e-04", "2.75573192239858906520896496653095890e-06",
            "-2.50521083854417116999224301266655662e-08", "1.60590438367608957516841576404938118e-10",
            "-7.64716343504264506714019494041582610e-13", "2.81068754939739570236322404393398135e-15"],
        "cosine near 0 (x^2 to x^16)": [
            "-4.99999999999999999999999999999999759E-01", "4.16666666666666666666666666651287795E-02",
            "-1.38888888888888888888888742314300284E-03", "2.48015873015873015867694002851118210E-05",
            "-2.75573192239858811636614709689300351E-07", "2.08767569877762248667431926878073669E-09",
            "-1.14707451049343817400420280514614892E-11", "4.77810092804389587579843296923533297E-14"],
        "sine of the rest (x^3 to x^11)": [
            "-1.66666666666666666666666666666666659E-01", "8.33333333333333333333333333146298442E-03",
            "-1.98412698412698412697726277416810661E-04", "2.75573192239848624174178393552189149E-06",
            "-2.50521016467996193495359189395805639E-08"],
        "cosine of the rest minus 1 (x^2 to x^10)": [
            "-5.00000000000000000000000000000000000E-01", "4.16666666666666666666666666556146073E-02",
            "-1.38888888888888888888309442601939728E-03", "2.48015873015862382987049502531095061E-05",
            "-2.75573112601362126593516899592158083E-07"],
    }
    for name, values in coefficients.items():
        print(name + ":")
        for v in values:
            print("    " + show(nearest(Fraction(v))) + ",")


if __name__ == "__main__":
    main()
