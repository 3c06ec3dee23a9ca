/*
 * Checks MallMessageLines against onePassAtATime, a slow reference that rewrites one "##" per
 * pass. Every message of up to eight symbols is compared, and very long inputs check that the real
 * function keeps linear time.
 */
#include "mall/MallMessageLines.h"

#include <gtest/gtest.h>

#include <string>

namespace ordalo {
namespace {

// The rewrite exactly as the mall's messages are meant to be read: one pass
// at a time, each copying the message.
std::string onePassAtATime(std::string message)
{
    // Each pass drops the first line feed and the two bytes after it, or the first two bytes when
    // there is none, and puts "|" there. For example "###" becomes "|#".
    while (message.find("##") != std::string::npos) {
        const std::size_t lineFeed = message.find('\n');
        const std::size_t keep = lineFeed == std::string::npos ? 0 : lineFeed;
        const std::size_t from = (lineFeed == std::string::npos ? 0 : lineFeed + 1) + 2;
        message = message.substr(0, keep) + "|" + (from < message.size() ? message.substr(from) : std::string());
    }
    return message;
}

TEST(MallMessageLines, AgreesWithThePassByPassRuleOnEveryShortMessage)
{
    // With four symbols and lengths up to 8, the longest round covers 4^8 = 65536 messages, and n
    // is read in base 4 to pick each symbol.
    const std::string alphabet = "#\na|";
    for (int length = 0; length <= 8; ++length) {
        std::size_t count = 1;
        for (int i = 0; i < length; ++i)
            count *= alphabet.size();
        for (std::size_t n = 0; n < count; ++n) {
            std::string message;
            for (std::size_t rest = n, i = 0; i < static_cast<std::size_t>(length); ++i, rest /= alphabet.size())
                message += alphabet[rest % alphabet.size()];
            ASSERT_EQ(MallMessageLines(message), onePassAtATime(message))
                << "message: " << testing::PrintToString(message);
        }
    }
}

// The reference would take quadratic time here: 2,000,000 "\n##" must become 2,000,000 bars, and
// 3,000,000 '#' shrink one byte per pass down to "|#".
TEST(MallMessageLines, LongHostileMessagesStayLinear)
{
    std::string many;
    for (int i = 0; i < 2000000; ++i)
        many += "\n##";
    EXPECT_EQ(MallMessageLines(many), std::string(2000000, '|'));
    const std::string noLineFeed = std::string(3000000, '#');
    EXPECT_EQ(MallMessageLines(noLineFeed), "|#");
}

} // namespace
} // namespace ordalo
