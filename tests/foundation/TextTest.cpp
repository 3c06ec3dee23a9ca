/*
 * Tests the text helpers. They cover CP949 and UTF-8 conversion both ways, CP949 byte length,
 * Base64, trimming, strict decimal checks and number reading bounded by type, SQL quoting, and
 * file lookup in a folder ignoring letter case. Most tests are tables of inputs and expected
 * outputs run in a loop, with the input printed or traced when a check fails.
 */
#include "foundation/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

using namespace ordalo;

TEST(Cp949, RoundTripsKoreanIncludingExtendedSyllables)
{
    // "똠" and "햏" lie outside KS X 1001's 2350 syllables: CP949's extension.
    for (const std::string text : {"바로 Ordalo V1.1", "프로그램을 종료하시겠습니까?", "똠방각하 햏", "abc"}) {
        // Each text must survive UTF-8 to CP949 and back unchanged, the extension syllables
        // included.
        const std::string cp949 = Utf8ToCp949(text);
        EXPECT_EQ(Cp949ToUtf8(cp949), text);
    }
    EXPECT_EQ(Utf8ToCp949("가"), std::string("\xB0\xA1"));
    // Cp949Length counts the bytes of the CP949 form. Four Hangul syllables at two bytes each give
    // 8, and "a가" gives 1 + 2 = 3.
    EXPECT_EQ(Cp949Length("주문에러"), 8u);
    EXPECT_EQ(Cp949Length("a가"), 3u);
}

TEST(Cp949, HostileBytesNeverStopTheConversion)
{
    // Bytes that cannot be read become U+FFFD, whose UTF-8 form is EF BF BD. An embedded NUL
    // passes through, which is why those strings are built with an explicit length of 3.
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"\xB0", "\xEF\xBF\xBD"},                 // lead byte cut short at the end
        {"\xB0\xA1", "가"},                       // and the next conversion starts afresh
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},        // not a CP949 byte
        {std::string("x\0y", 3), std::string("x\0y", 3)},
        {"", ""},
    };
    // The second case converts cleanly after the first ended on a cut-short lead byte, so no state
    // carries from one call to the next.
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
    // In the four-byte case, lead F0 yields one '?'. The 9F after it is then a stray continuation
    // byte and yields a second '?', so the quote and the x survive.
    for (const auto& c : toCp949)
        EXPECT_EQ(Utf8ToCp949(c.in), c.out);
}

TEST(Base64, EncodesAndDecodesStandardForm)
{
    struct Case { std::string plain; std::string encoded; };
    // Standard alphabet with '=' padding. "\xFB\xFF" splits into the 6-bit groups 62, 63 and 60
    // (with two padding zero bits), giving "+/8=", which exercises both special characters.
    const Case cases[] = {
        {"", ""}, {"a.txt", "YS50eHQ="}, {"3", "Mw=="}, {"0", "MA=="}, {"1", "MQ=="}, {"abc", "YWJj"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), c.plain);
    }
    // Decoding rejects a length that is not a multiple of four, too much padding, padding in the
    // middle, a character outside the alphabet, and data after padding. It returns an empty
    // optional rather than partial output.
    for (const std::string bad : {"abc", "a===", "Y=50", "YS5!", "Mw==Mw=="})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(Trim, RemovesControlBytesAndBlanksAtBothEnds)
{
    // Byte 0x01 counts as trimmable but the high bytes B0 A1 do not, so CP949 text keeps its
    // characters.
    EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \r"), "  a");
    EXPECT_EQ(Trim("\xB0\xA1 "), "\xB0\xA1");
    EXPECT_EQ(Trim("   "), "");
}

TEST(DecimalNumber, AcceptsOnlyPlainDecimals)
{
    // Accepted: an optional '-', then digits, then at most one '.' followed by at least one digit.
    // A plus sign, blanks, separators, exponents, hex and non-ASCII digits are all rejected.
    for (const std::string ok : {"0", "12", "-3", "1000000123", "1.5", "-0.25"})
        EXPECT_TRUE(IsDecimalNumber(ok)) << ok;
    for (const std::string bad : {"", "-", "1.", ".5", "+1", " 1", "1 ", "1,200", "0x1F", "1e3", "1;drop", "１", "1.2.3",
                                  "1.-2", "--1"})
        EXPECT_FALSE(IsDecimalNumber(bad)) << bad;
    for (const std::string whole : {"0", "-3", "1000000123"})
        EXPECT_TRUE(IsWholeNumber(whole)) << whole;
    // IsWholeNumber takes no '.' at all and rejects a trailing newline and a non-ASCII digit.
    for (const std::string notWhole : {"1.5", "", "-", "+1", " 1", "1\n", "٣"})
        EXPECT_FALSE(IsWholeNumber(notWhole)) << notWhole;
}

// Blanks around the number are read past; anything else, or a number out of
// the type's range, reads as nothing.
TEST(DecimalNumber, ReadsWholeNumbersWithinTheirType)
{
    // Both expectations are held as int64, so one table covers the 32-bit and 64-bit reads;
    // nullopt means the text reads as nothing.
    struct Case {
        const char* text;
        std::optional<std::int64_t> in32;
        std::optional<std::int64_t> in64;
    };
    // Unlike IsWholeNumber, this reader skips surrounding blanks and CR/LF and accepts leading
    // zeros. The limits are exact: 2147483647 fits int32, 2147483648 fits only int64, and
    // 9223372036854775808 fits neither.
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
        // Widens the 32-bit result so it compares against the int64 expectation.
        EXPECT_EQ(in32 ? std::optional<std::int64_t>(*in32) : std::nullopt, c.in32);
        EXPECT_EQ(ReadWholeNumber<std::int64_t>(c.text), c.in64);
    }
}

TEST(DecimalNumber, ReadsDecimalNumbersADoubleHolds)
{
    // `huge` is 1e400, beyond double's largest value of about 1.8e308. `tiny` is 1e-401, below the
    // smallest subnormal of about 4.9e-324, so underflow is rejected rather than rounded to zero.
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::pair<std::string, std::optional<double>> cases[] = {
        {" 1.5\r", 1.5},       {"-0.25", -0.25},     {"12", 12.0},          {huge, std::nullopt}, {tiny, std::nullopt},
        {"1e3", std::nullopt}, {"+1", std::nullopt}, {"inf", std::nullopt}, {".5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadDecimalNumber(text), value) << text.substr(0, 20);
}

TEST(Quoting, DoublesTheEnclosingQuote)
{
    EXPECT_EQ(QuotedSql("O'Neil"), "'O''Neil'");
    // Two enclosing quotes plus each of the two inner quotes doubled give six.
    EXPECT_EQ(QuotedSql("''"), "''''''");
    EXPECT_EQ(QuotedSql(""), "''");
    EXPECT_EQ(DoubledDoubleQuotes("a\"b"), "a\"\"b");
}

TEST(FileNames, FoundWhateverTheLetterCase)
{
    test::TempDir dir;
    test::writeFile(dir / "UnzDll.dll", "x");
    // The lookup ignores letter case and returns the spelling found on disk; a name not present
    // gives an empty optional.
    EXPECT_EQ(FindFileNoCase(dir.path(), "unZDll.dll"), dir / "UnzDll.dll");
    EXPECT_EQ(FindFileNoCase(dir.path(), "UnzDll.dll"), dir / "UnzDll.dll");
    EXPECT_FALSE(FindFileNoCase(dir.path(), "missing.dll").has_value());
    // FileInFolder returns the existing entry when one matches in any letter case, and otherwise
    // joins the name as given.
    EXPECT_EQ(FileInFolder(dir.path(), "New.txt"), dir / "New.txt");
    EXPECT_EQ(FileInFolder(dir.path(), "UNZDLL.DLL"), dir / "UnzDll.dll");

    // A bare name is a single path component; a leading blank and non-ASCII letters are allowed.
    for (const std::string ok : {"a.txt", "Ordalo_pro.zip", " b.zip", "상품.txt"})
        EXPECT_TRUE(IsBareFileName(ok)) << ok;
    // Rejected: empty names, dot names, either slash, an absolute path, a drive prefix and an
    // embedded newline.
    for (const std::string bad : {"", ".", "..", "../x", "..\\evil.txt", "/abs.txt", "C:x", "a\nb", "a/b"})
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
}
