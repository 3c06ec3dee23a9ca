/*
 * Checks four number conversions. FormatFloat renders a value through a display pattern,
 * FloatToStr writes a double as plain text, and TextToFloat parses text into a double and reports
 * whether it accepted it. The last test switches LC_NUMERIC to a decimal-comma locale and checks
 * that TVariant and FormatFloat still write and read a decimal point.
 */
#include "platform/db/FormatFloat.h"
#include "platform/db/TVariant.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

TEST(FormatFloat, ShowsNumbersInTheDisplayFormat)
{
    struct Case {
        const char* format;
        double value;
        const char* shown;
    };
    // Halves round away from zero, so 2.5 gives "3", and -0.4 gives "0" with no minus sign.
    // Trailing text after the digits is copied, "000" pads 7 to "007", and a pattern with no digit
    // placeholders is shown as it stands.
    const Case cases[] = {
        {"#,##0", 0, "0"},
        {"#,##0", 999, "999"},
        {"#,##0", 1000, "1,000"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", -1234.4, "-1,234"},
        {"#,##0", 2.5, "3"},
        {"#,##0", -0.4, "0"},
        {"#,##0", 1e15, "1,000,000,000,000,000"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0.##", 3.14159, "3.14"},
        {"0.##", 3, "3"},
        {"#,##0원", 5000, "5,000원"},
        {"000", 7, "007"},
        {"text", 7, "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.shown) << c.format << " " << c.value;
}

TEST(FloatToStr, WholeNumbersHaveNoDecimals)
{
    struct Case {
        double value;
        const char* text;
    };
    // Whole values print with no exponent and no ".0", -0.0 loses its sign, and 1/3 stops at 15
    // significant digits.
    const Case cases[] = {
        {1000000123.0, "1000000123"},   {0.0, "0"}, {-0.0, "0"}, {12.5, "12.5"}, {0.1, "0.1"}, {-7.0, "-7"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text);
}

TEST(TextToFloat, TakesOnlyPlainDecimals)
{
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // Surrounding spaces, a sign, an exponent and a leading dot are accepted. Empty text, trailing
    // letters, hex, inf/nan, thousands separators, overflow such as 1e999 and a doubled sign are
    // refused.
    const Case cases[] = {
        {"12", true, 12},  {" -3.5 ", true, -3.5}, {"+4", true, 4},     {"1e3", true, 1000}, {".5", true, 0.5},
        {"", false, 0},    {"  ", false, 0},       {"abc", false, 0},   {"12abc", false, 0}, {"0x10", false, 0},
        {"inf", false, 0}, {"nan", false, 0},      {"1,000", false, 0}, {"1e999", false, 0}, {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(TextToFloat(c.text, value), c.number) << c.text;
        // The output is compared only for accepted text; what a refusal leaves in value is not
        // checked.
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// The application sets the user's locale at start; in a locale with a decimal
// comma, printf-style formatting would write "12,5" into statements.
TEST(TVariant, NumbersDoNotFollowTheUsersLocale)
{
    ordalo::test::TempDir locales;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // The test is skipped rather than failed where localedef is missing or cannot build the locale
    // into the temporary folder.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot make a locale with a decimal comma";
    // With LOCPATH set, glibc's setlocale looks for the locale in the temporary folder.
    setenv("LOCPATH", locales.path().c_str(), 1);
    // The name is copied into a std::string because the next setlocale call may overwrite the
    // buffer it points to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(TVariant(12.5).AsString(), "12.5");
    EXPECT_DOUBLE_EQ(TVariant("12.5").AsFloat(), 12.5);
    EXPECT_EQ(FormatFloat("#,##0.0", 1234.5), "1,234.5");
    // The original numeric locale is restored so later tests do not run under the decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
}
