// The strict readers of option values: the limits are accepted, anything else is refused.
#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "render/NumberParsing.h"
#include "render/RenderErrors.h"

namespace trelvix::render {
namespace {

using TValue = std::variant<std::int64_t, TSize>;

// Expected must hold the same alternative that Read returns for the Kind, because variants holding
// different alternatives compare unequal; hence the explicit std::int64_t in the cases.
struct TNumberCase {
    const char* Kind;                // int32, uint32, color or size
    std::string Text;
    std::optional<TValue> Expected;  // empty: refused
};

void PrintTo(const TNumberCase& c, std::ostream* os) { *os << c.Kind << " \"" << c.Text << "\""; }

// Widening to 64 bits lets one alternative carry both signed and unsigned results, so 4294967295
// stays itself and does not become -1. The braces make a narrowing conversion a compile error.
TValue Read(const TNumberCase& c)
{
    const std::string_view kind = c.Kind;
    if (kind == "int32")
        return std::int64_t{ParseInt32("--x", c.Text)};
    if (kind == "uint32")
        return std::int64_t{ParseUInt32("--x", c.Text)};
    if (kind == "color")
        return std::int64_t{ParseRGBColor("--x", c.Text)};
    // Any other Kind ends here, so a misspelt one in a case would be read as a size.
    return ParseSize("--x", c.Text);
}

class NumberParsing : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(NumberParsing, ReadsOrRefuses)
{
    const TNumberCase& c = GetParam();
    if (c.Expected) {
        EXPECT_EQ(Read(c), *c.Expected);
    } else {
        // Only ERenderInput counts as a refusal; another exception leaves the test body and is
        // reported as a failure.
        try {
            Read(c);
            ADD_FAILURE() << "accepted";
        } catch (const ERenderInput& e) {
            // The message must begin with the option and the text exactly as given, so "+5" gives
            // --x: "+5". What follows is left open.
            EXPECT_TRUE(std::string(e.what()).starts_with("--x: \"" + c.Text + "\"")) << e.what();
        }
    }
}

// Besides the values next to each limit, the cases pick texts that a lenient reader would take.
// "-12345", "+12345" and "0x1234" have the six characters of a colour, so counting characters is
// not enough. "0x5" as a size is a width of zero, not a hexadecimal number. The index in the test
// name keeps it unique, as the kinds repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberParsing,
    ::testing::Values(
        TNumberCase{"int32", "0", std::int64_t{0}}, TNumberCase{"int32", "-1", std::int64_t{-1}},
        TNumberCase{"int32", "2147483647", std::int64_t{INT32_MAX}},
        TNumberCase{"int32", "-2147483648", std::int64_t{INT32_MIN}},
        TNumberCase{"int32", "007", std::int64_t{7}},
        TNumberCase{"int32", "2147483648", std::nullopt}, TNumberCase{"int32", "-2147483649", std::nullopt},
        TNumberCase{"int32", "", std::nullopt}, TNumberCase{"int32", "-", std::nullopt},
        TNumberCase{"int32", "+5", std::nullopt}, TNumberCase{"int32", " 5", std::nullopt},
        TNumberCase{"int32", "5 ", std::nullopt}, TNumberCase{"int32", "1e3", std::nullopt},
        TNumberCase{"int32", "0x10", std::nullopt},
        TNumberCase{"uint32", "4294967295", std::int64_t{UINT32_MAX}},
        TNumberCase{"uint32", "4294967296", std::nullopt}, TNumberCase{"uint32", "-0", std::nullopt},
        TNumberCase{"color", "000000", std::int64_t{0}}, TNumberCase{"color", "FfA0c1", std::int64_t{0xFFA0C1}},
        TNumberCase{"color", "#123456", std::int64_t{0x123456}}, TNumberCase{"color", "12345", std::nullopt},
        TNumberCase{"color", "1234567", std::nullopt}, TNumberCase{"color", "-12345", std::nullopt},
        TNumberCase{"color", "+12345", std::nullopt}, TNumberCase{"color", "0x1234", std::nullopt},
        TNumberCase{"size", "446x75", TSize{446, 75}}, TNumberCase{"size", "1x1", TSize{1, 1}},
        TNumberCase{"size", "0x5", std::nullopt}, TNumberCase{"size", "5x-1", std::nullopt},
        TNumberCase{"size", "5X5", std::nullopt}, TNumberCase{"size", "5x5x5", std::nullopt},
        TNumberCase{"size", "x5", std::nullopt}, TNumberCase{"size", "99999999999x1", std::nullopt}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.Kind; });

} // namespace
} // namespace trelvix::render
