#include "foundation/Cp949.h"

#include <gtest/gtest.h>

#include <string>

using namespace ordalo;

TEST(Cp949, RoundTripsKoreanIncludingExtendedSyllables)
{
    // "똠" and "햏" lie outside KS X 1001's 2350 syllables: CP949's extension.
    for (const std::string text : {"바로 Ordalo V1.1", "프로그램을 종료하시겠습니까?", "똠방각하 햏", "abc"}) {
        const std::string cp949 = Utf8ToCp949(text);
        EXPECT_EQ(Cp949ToUtf8(cp949), text);
    }
    EXPECT_EQ(Utf8ToCp949("가"), std::string("\xB0\xA1"));
    EXPECT_EQ(Cp949Length("주문에러"), 8u);
    EXPECT_EQ(Cp949Length("a가"), 3u);
}

TEST(Cp949, HostileBytesNeverStopTheConversion)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\xB0", "\xEF\xBF\xBD"}, // lead byte cut short at the end
        {"\xB0\xA1", "가"},       // and the next conversion starts afresh
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"}, // not a CP949 byte
        {std::string("x\0y", 3), std::string("x\0y", 3)},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp949ToUtf8(c.in), c.out);
    // UTF-8 to CP949: what cannot be converted becomes one '?', and a broken
    // lead byte takes only itself, never the bytes after it.
    const Case toCp949[] = {
        {"\xF0\x9F\x98\x80!", "?!"}, // no CP949 form
        {"\xC3", "?"},               // cut short at the end
        {"\xE0'a'", "?'a'"},         // a three-byte lead before quotes
        {"\xF0\x9F'x",
         "?"
         "?'x"},                               // a four-byte lead with one continuation byte
        {"\xC3\"\xEA\xB0\x80", "?\"\xB0\xA1"}, // then a quote and a whole character
        {"\x80'", "?'"},                       // a stray continuation byte
    };
    for (const auto& c : toCp949)
        EXPECT_EQ(Utf8ToCp949(c.in), c.out);
}
