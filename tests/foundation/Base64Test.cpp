/*
 * Checks that encoding and decoding round-trip in the padded standard alphabet, empty input and
 * the '+' and '/' characters included, and that malformed text decodes to no value.
 */
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>

using namespace ordalo;

TEST(Base64, EncodesAndDecodesStandardForm)
{
    struct Case {
        std::string plain;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},      {"a.txt", "YS50eHQ="}, {"3", "Mw=="},        {"0", "MA=="},
        {"1", "MQ=="}, {"abc", "YWJj"},       {"\xFB\xFF", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), c.plain);
    }
    // Rejects bad length, excess or misplaced padding, a foreign character, and data after
    // padding.
    for (const std::string bad : {"abc", "a===", "Y=50", "YS5!", "Mw==Mw=="})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}
