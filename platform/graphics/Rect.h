#pragma once
#include <cstdint>

namespace trelvix {

// A rectangle in pixels; Right and Bottom are exclusive. Right < Left (or Bottom < Top)
// stands for the area between the two edges.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return TRect{left, top, right, bottom};
}

} // namespace trelvix
