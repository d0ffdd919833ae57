#pragma once
#include <cstdint>
#include <string_view>

#include "platform/graphics/Color.h"

namespace trelvix::render {

// Strict readers of option values: the whole text must be the value, in decimal with an
// optional leading '-' (signed values only), without spaces or a '+' sign. Each raises
// ERenderInput naming `option` and the text when it is malformed or out of range.
std::int32_t ParseInt32(std::string_view option, std::string_view text);
std::uint32_t ParseUInt32(std::string_view option, std::string_view text);

// Six hexadecimal digits RRGGBB, optionally after a '#'.
TColor ParseRGBColor(std::string_view option, std::string_view text);

struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// "WxH" with both sides positive.
TSize ParseSize(std::string_view option, std::string_view text);

} // namespace trelvix::render
