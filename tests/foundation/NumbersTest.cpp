/*
 * Checks the strict tests for plain decimal text and the readers that turn text into whole numbers
 * and doubles. The strict tests accept no blanks, no signs other than a leading minus, no
 * exponents and no non-ASCII digits. The readers skip blanks around the number but give nothing
 * when the text is not a number or does not fit the target type.
 */
#include "foundation/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

using namespace ordalo;

TEST(DecimalNumber, AcceptsOnlyPlainDecimals)
{
    for (const std::string ok : {"0", "12", "-3", "1000000123", "1.5", "-0.25"})
        EXPECT_TRUE(IsDecimalNumber(ok)) << ok;
    // A leading minus is the only sign allowed, and a dot needs digits on both sides.
    for (const std::string bad :
         {"", "-", "1.", ".5", "+1", " 1", "1 ", "1,200", "0x1F", "1e3", "1;drop", "１", "1.2.3", "1.-2", "--1"})
        EXPECT_FALSE(IsDecimalNumber(bad)) << bad;
    for (const std::string whole : {"0", "-3", "1000000123"})
        EXPECT_TRUE(IsWholeNumber(whole)) << whole;
    // A digit from another script counts as not whole, as does a trailing line break.
    for (const std::string notWhole : {"1.5", "", "-", "+1", " 1", "1\n", "٣"})
        EXPECT_FALSE(IsWholeNumber(notWhole)) << notWhole;
}

// Blanks around the number are read past; anything else, or a number out of
// the type's range, reads as nothing.
TEST(DecimalNumber, ReadsWholeNumbersWithinTheirType)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> in32;
        std::optional<std::int64_t> in64;
    };
    // 2147483648 is one past the 32-bit maximum, so it reads as nothing for int32 but reads fine
    // for int64. 9223372036854775808 fails for both.
    const Case cases[] = {
        {"0", 0, 0},
        {" \t-17\r\n", -17, -17},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648},
        {"-2147483648", -2147483648LL, -2147483648LL},
        {"9223372036854775807", std::nullopt, 9223372036854775807LL},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"99999999999999999999999999999999", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::int32_t> in32 = ReadWholeNumber<std::int32_t>(c.text);
        // Widening the 32-bit result lets a single expected column serve both types.
        EXPECT_EQ(in32 ? std::optional<std::int64_t>(*in32) : std::nullopt, c.in32);
        EXPECT_EQ(ReadWholeNumber<std::int64_t>(c.text), c.in64);
    }
}

TEST(DecimalNumber, ReadsDecimalNumbersADoubleHolds)
{
    // A value too large for a double, and one too small to hold, both read as nothing rather than
    // as infinity or zero.
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::pair<std::string, std::optional<double>> cases[] = {
        {" 1.5\r", 1.5},       {"-0.25", -0.25},     {"12", 12.0},          {huge, std::nullopt}, {tiny, std::nullopt},
        {"1e3", std::nullopt}, {"+1", std::nullopt}, {"inf", std::nullopt}, {".5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadDecimalNumber(text), value) << text.substr(0, 20);
}
