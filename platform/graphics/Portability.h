#pragma once
// Everything that depends on the compiler, in one place: 128-bit products and quotients,
// prefetching, the attributes of a few declarations, and the floating-point types that the
// checks of the extended sine compare it with. Each has a portable fallback, so that any C++20
// compiler builds the library; the results never depend on which one is used.
#include <cstdint>

#include <hwy/cache_control.h>

#if defined(__SIZEOF_INT128__)
#define TRELVIX_HAS_INT128 1
#else
#define TRELVIX_HAS_INT128 0
#endif

namespace trelvix {

// The processor's own extended floating point (on x86 the x87's 80-bit format; elsewhere
// whatever long double is): only for the tests and the tool that check the software extended
// type against it, never for frames.
using THardwareExtended = long double;

#if defined(__SIZEOF_FLOAT128__)
// Quadruple precision (GCC's, with libquadmath): for the tool that checks the extended sine
// against the x87, never for frames.
using TQuadruple = __float128;
#endif

// A 128-bit unsigned number as two 64-bit halves.
struct TUint128 {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    friend constexpr bool operator==(const TUint128&, const TUint128&) = default;
};

// A quotient and its remainder.
struct TQuotient {
    std::uint64_t Quotient = 0;
    std::uint64_t Remainder = 0;

    friend constexpr bool operator==(const TQuotient&, const TQuotient&) = default;
};

// The fallbacks, written with 64-bit arithmetic alone; always compiled, so that the tests
// check them against the compiler's 128-bit type.
namespace portable {

// a × b, exactly.
constexpr TUint128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column: at most 3 × (2^32 - 1), no overflow.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// (high × 2^64 + low) div d and mod d, for high < d (so that the quotient fits in 64 bits),
// by long division one bit at a time.
constexpr TQuotient DivideWide(TUint128 n, std::uint64_t d)
{
    std::uint64_t rest = n.High;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (rest >> 63) != 0;  // rest × 2 would pass 2^64
        rest = (rest << 1) | ((n.Low >> bit) & 1u);
        quotient <<= 1;
        if (carry || rest >= d) {
            rest -= d;
            quotient |= 1u;
        }
    }
    return {quotient, rest};
}

} // namespace portable

// a × b, exactly.
constexpr TUint128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if TRELVIX_HAS_INT128
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return portable::MultiplyWide(a, b);
#endif
}

// n div d and n mod d, for n.High < d (the quotient fits in 64 bits).
constexpr TQuotient DivideWide(TUint128 n, std::uint64_t d)
{
#if TRELVIX_HAS_INT128
    const unsigned __int128 wide = (static_cast<unsigned __int128>(n.High) << 64) | n.Low;
    return {static_cast<std::uint64_t>(wide / d), static_cast<std::uint64_t>(wide % d)};
#else
    return portable::DivideWide(n, d);
#endif
}

// a × b div d and a × b mod d, for a quotient below 2^64.
constexpr TQuotient MultiplyDivide(std::uint64_t a, std::uint64_t b, std::uint64_t d)
{
    return DivideWide(MultiplyWide(a, b), d);
}

// A hint that the memory at p will soon be read (PrefetchForRead) or written
// (PrefetchForWrite). It changes no result; where the compiler has no way to say it, it is
// Highway's prefetch, which may do nothing.
template <typename T>
inline void PrefetchForRead(const T* p)
{
    hwy::Prefetch(p);
}

template <typename T>
inline void PrefetchForWrite(const T* p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p, 1);
#else
    hwy::Prefetch(p);
#endif
}

} // namespace trelvix

// A function defined elsewhere, or nowhere (its address is then null): the fuzz targets'
// optional initialisation.
#if defined(__GNUC__) || defined(__clang__)
#define TRELVIX_WEAK __attribute__((weak))
#else
#define TRELVIX_WEAK
#endif
