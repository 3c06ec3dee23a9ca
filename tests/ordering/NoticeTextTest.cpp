/*
 * Checks that TickerCaption keeps a notice of at most kMaxTickerChars characters as it is. A
 * longer notice is cut to that many characters and ends in an ellipsis. Length is counted in
 * characters, not bytes.
 */
#include "ordering/NoticeText.h"

#include <gtest/gtest.h>

#include <string>

namespace ordalo::test {
namespace {

std::string Repeat(const std::string& text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(NoticeText, TheTickerCutsALongNoticeOnACharacter)
{
    struct Case {
        const char* name;
        std::string notice;
        std::string caption;
    };
    // A four-byte emoji counts as one character, and so does each broken byte. Continuation bytes
    // stay with the "a" before them, so "a" plus 3000 of them is one character and is never cut.
    const Case cases[] = {
        {"empty", "", ""},
        {"short", "3월 특가 행사 안내", "3월 특가 행사 안내"},
        {"exactly the limit", Repeat("가", kMaxTickerChars), Repeat("가", kMaxTickerChars)},
        {"one more Hangul", Repeat("가", kMaxTickerChars + 1), Repeat("가", kMaxTickerChars) + "…"},
        {"ASCII", Repeat("a", 5000), Repeat("a", kMaxTickerChars) + "…"},
        {"four-byte characters", Repeat("😀", kMaxTickerChars + 3), Repeat("😀", kMaxTickerChars) + "…"},
        {"broken bytes count as characters", Repeat("\xff", kMaxTickerChars + 1),
         Repeat("\xff", kMaxTickerChars) + "…"},
        {"stray continuation bytes stay with their character", "a" + Repeat("\x80", 3000), "a" + Repeat("\x80", 3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TickerCaption(c.notice), c.caption);
    }
}

} // namespace
} // namespace ordalo::test
