#pragma once
#include <climits>
#include <cstdint>

namespace trelvix {

// A rectangle in pixels; Right and Bottom are exclusive. Right < Left (or Bottom < Top)
// stands for the area between the two edges.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend constexpr bool operator==(const TRect& a, const TRect& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend constexpr bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return TRect{left, top, right, bottom};
}

// Narrows a 64-bit coordinate to the 32-bit range of a TRect by saturation.
constexpr std::int32_t SaturatedCoord(std::int64_t value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(value);
}

// A rectangle whose edges were computed in 64 bits and may lie beyond the 32-bit range. The
// stretching copy takes it as it is, so the scale between two such rectangles is kept; as a
// TRect its edges saturate, which moves no pixel of a fill or of a one-to-one copy, since
// those edges lie far outside any bitmap.
struct TRect64 {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    constexpr TRect64() = default;
    constexpr TRect64(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom)
    {
    }
    constexpr TRect64(const TRect& r) : Left(r.Left), Top(r.Top), Right(r.Right), Bottom(r.Bottom) {}
    constexpr operator TRect() const
    {
        return TRect{SaturatedCoord(Left), SaturatedCoord(Top), SaturatedCoord(Right), SaturatedCoord(Bottom)};
    }

    friend constexpr bool operator==(const TRect64& a, const TRect64& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend constexpr bool operator!=(const TRect64& a, const TRect64& b) { return !(a == b); }
};

} // namespace trelvix
