/*
 * Turns option text into numbers, colours and sizes, or throws ERenderInput with the option's name
 * and the text as given. The integer and size readers share ReadWhole, which reports failure as
 * false so that each caller can word its own message. The colour reader checks its digits itself,
 * since it reads base 16.
 */
#include "render/NumberParsing.h"

#include <charconv>
#include <string>

#include "render/RenderErrors.h"

namespace trelvix::render {
namespace {

[[noreturn]] void Malformed(std::string_view option, std::string_view text, std::string_view expected)
{
    throw ERenderInput(std::string(option) + ": \"" + std::string(text) + "\" is not " + std::string(expected));
}

// Reads the whole of `text` as a decimal integer of type T; false when it is malformed or
// out of T's range.
template <typename T>
bool ReadWhole(std::string_view text, T& value)
{
    if (text.empty() || text.front() == '+')
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first character it cannot use and still reports success, so "12px"
    // is refused only because stop falls short of the end. A value outside T's range comes back as
    // an error.
    return error == std::errc() && stop == end;
}

} // namespace

std::int32_t ParseInt32(std::string_view option, std::string_view text)
{
    std::int32_t value = 0;
    if (!ReadWhole(text, value))
        Malformed(option, text, "a 32-bit integer");
    return value;
}

std::uint32_t ParseUInt32(std::string_view option, std::string_view text)
{
    std::uint32_t value = 0;
    if (text.starts_with('-') || !ReadWhole(text, value))
        Malformed(option, text, "a whole number from 0 to 4294967295");
    return value;
}

TColor ParseRGBColor(std::string_view option, std::string_view text)
{
    std::string_view digits = text;
    if (digits.starts_with('#'))
        digits.remove_prefix(1);
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    // Six digits give at most 0xFFFFFF, so the conversion cannot overflow; "#00FF80" becomes
    // 0x00FF80.
    const bool hex = digits.size() == 6 && digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    if (!hex || std::from_chars(digits.data(), end, value, 16).ptr != end)
        Malformed(option, text, "a colour RRGGBB of six hexadecimal digits");
    return static_cast<TColor>(value);
}

TSize ParseSize(std::string_view option, std::string_view text)
{
    const std::size_t x = text.find('x');
    TSize size;
    // The text is split at the first lower-case x: "1x2x3" leaves "2x3" for the height, which
    // ReadWhole refuses.
    if (x == std::string_view::npos || !ReadWhole(text.substr(0, x), size.Width) ||
        !ReadWhole(text.substr(x + 1), size.Height))
        Malformed(option, text, "a size WxH (for example 446x75)");
    // "0x5" and "-3x5" are well formed and get this far, hence the separate message.
    if (size.Width <= 0 || size.Height <= 0)
        throw ERenderInput(std::string(option) + ": \"" + std::string(text) +
                           "\": width and height must be at least 1");
    return size;
}

} // namespace trelvix::render
