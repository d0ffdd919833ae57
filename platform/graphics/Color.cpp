/*
 * Tells system colours from plain ones by the top byte alone, then looks up or masks.
 */
#include "platform/graphics/Color.h"

namespace trelvix {

std::uint32_t ColorToRGB(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    // clInvalid also has top byte 0xFF, so it reaches the switch and gives the default grey,
    // 0x808080.
    if ((value & 0xFF000000u) != static_cast<std::uint32_t>(clSystemColor))
        return value & 0x00FFFFFFu;
    switch (value & 0xFFu) {
    case 1: return 0x3A6EA5;   // desktop
    case 5: return 0xFFFFFF;   // window
    case 8: return 0x000000;   // window text
    case 15: return 0xF0F0F0;  // button face
    default: return 0x808080;
    }
}

} // namespace trelvix
