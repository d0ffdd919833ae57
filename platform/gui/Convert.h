#pragma once
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/graphics/Exception.h"

namespace trelvix {

// Raised when a text is not a number of the required kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The text as a signed 32-bit decimal number (an optional sign, then digits only).
inline std::int32_t StrToInt(const std::string& text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

} // namespace trelvix
