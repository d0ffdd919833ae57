#pragma once
#include <cstdint>

#include "Export.h"

namespace trelvix {

// A colour value. Plain colours are 0x00RRGGBB, the same layout as a bitmap's pixels.
// System colours have the top byte 0xFF and the system colour's index in the low byte;
// ColorToRGB resolves them to fixed values.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x800000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x808000;
constexpr TColor clNavy = 0x000080;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x008080;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clBackground = clSystemColor | 1;  // the desktop
constexpr TColor clBtnFace = clSystemColor | 15;    // face of buttons and dialogs
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;

// Returned when a pixel outside a bitmap is read.
constexpr TColor clInvalid = static_cast<TColor>(0xFFFFFFFFu);

// Resolves a system colour to its fixed value; a plain colour is returned as 0x00RRGGBB.
TRELVIX_EXPORT std::uint32_t ColorToRGB(TColor color);

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

} // namespace trelvix
