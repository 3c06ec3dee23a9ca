#include "foundation/Strings.h"
#include "mall/MallReplyValues.h"
#include "support/RepeatedText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

const MallReplyTags kTags{"BODY", "USER_CART_SEQ", "GOODS_CD", "GOODS_NM", "SELLER_TOTAL"};
const std::vector<std::string> kTagTexts = {"<BODY>",         "</BODY>",        "<USER_CART_SEQ>", "</USER_CART_SEQ>",
                                            "<GOODS_CD>",     "</GOODS_CD>",    "<GOODS_NM>",      "</GOODS_NM>",
                                            "<SELLER_TOTAL>", "</SELLER_TOTAL>"};

// A raw value as the reader took it before it read a stretch in one pass:
// two searches of the whole stretch per value, each stopping at every '<'.
std::string_view searched(std::string_view text, std::string_view open, std::string_view close)
{
    const std::size_t openAt = text.find(open);
    const std::size_t closeAt = text.find(close);
    const std::size_t start = openAt == std::string_view::npos ? open.size() - 1 : openAt + open.size();
    if (closeAt == std::string_view::npos || closeAt <= start || start >= text.size())
        return {};
    return text.substr(start, closeAt - start);
}

// Every value of `text` read in one pass is the value the searches gave, for
// every pair of tags of the set, and every tag is found where it stands.
void expectSameAsSearched(const std::string& text)
{
    const MallReplyValues values(text, kTags);
    for (const std::string& open : kTagTexts) {
        ASSERT_EQ(values.contains(open), text.find(open) != std::string::npos) << open;
        for (const std::string& close : kTagTexts)
            ASSERT_EQ(values.rawValue(open, close), searched(text, open, close)) << open << " " << close;
    }
    for (const char* name : {"BODY", "USER_CART_SEQ", "GOODS_CD", "GOODS_NM", "SELLER_TOTAL"})
        ASSERT_EQ(values.value(name), Trim(searched(text, "<"s + name + ">", "</"s + name + ">"))) << name;
}

// Stretches made to make a search stop often: many '<', cut tag names, runs
// of "</", brackets around tags, bytes inside tag names. One pass over each
// gives the values that two searches per value gave.
TEST(MallReplyValues, OnePassGivesWhatTheSearchesGave)
{
    const std::vector<std::pair<const char*, std::string>> stretches = {
        {"empty", ""},
        {"only '<'", std::string(3000, '<')},
        {"'<' before whole tags", std::string(50, '<') + "<GOODS_NM>a</GOODS_NM><BODY>1</USER_CART_SEQ>"},
        {"'<' after a cut tag name", "<GOODS_N<GOODS_NM<GOODS_NM>x</GOODS_N</GOODS_NM</GOODS_NM>"},
        {"cut tag names only", RepeatedText("<SELLER_TOTA</SELLER_TOTA<GOODS_", 100)},
        {"runs of '</'", RepeatedText("</", 200) + "</GOODS_CD></GOODS_CD><GOODS_CD>7"},
        {"brackets around tags", "<<GOODS_NM>>a<</GOODS_NM>>"},
        {"runs of '>'", ">>><GOODS_CD>>>1</GOODS_CD>>>"},
        {"letter case", "<goods_nm>x</goods_nm><GOODS_NM>y</GOODS_NM>"},
        {"other bytes inside tag names", "<GOODS\0NM>a</GOODS\xC7NM><GOODS_NM>b</GOODS_NM><GOODS_NM >c"s},
        {"longer names that end in a tag's name", "<XGOODS_NM>a</XGOODS_NM><SELLER_TOTAL_X>1</SELLER_TOTAL>"},
        {"a tag at each end, the last one cut", "</SELLER_TOTAL><BODY>5</USER_CART_SEQ></GOODS_N"},
        {"opening tags repeated", "<GOODS_NM>a<GOODS_NM>b</GOODS_NM></GOODS_NM>"},
        {"closing before opening", "</GOODS_NM>a<GOODS_NM>b"},
        {"shorter than an opening tag", "ab</GOODS_CD>"},
        {"values without opening tags", "12345678901234567890</GOODS_CD></SELLER_TOTAL></USER_CART_SEQ>"},
    };
    for (const auto& [name, text] : stretches) {
        SCOPED_TRACE(name);
        expectSameAsSearched(text);
    }

    // And stretches drawn from pieces of tags, the same every run.
    const std::vector<std::string> pieces = {"<",
                                             "</",
                                             ">",
                                             "<<",
                                             "GOODS_",
                                             "NM",
                                             "CD",
                                             "x",
                                             " ",
                                             "\xC7\xD1",
                                             "<BODY>",
                                             "</USER_CART_SEQ>",
                                             "<SELLER_TOTAL",
                                             "</SELLER_TOTAL>"};
    std::vector<std::string> parts = pieces;
    parts.insert(parts.end(), kTagTexts.begin(), kTagTexts.end());
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> part(0, parts.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += parts[part(random)];
        SCOPED_TRACE(text);
        expectSameAsSearched(text);
    }
}

// A value longer than any field needs is cut at kMaxValueBytes, between two
// characters, and what the cut leaves is trimmed.
TEST(MallReplyValues, LongValuesAreCutBetweenCharacters)
{
    const std::string most(kMaxValueBytes, 'a');
    const std::string mostButOne(kMaxValueBytes - 1, 'a');
    const struct {
        const char* name;
        std::string value;
        std::string kept;
    } cases[] = {
        {"at the limit", most, most},
        {"past the limit", most + "bc", most},
        {"a double-byte character across the limit", "a" + RepeatedText("\xC7\xD1", kMaxValueBytes / 2),
         "a" + RepeatedText("\xC7\xD1", kMaxValueBytes / 2 - 1)},
        {"an extended Hangul character across the limit", mostButOne + "\x81\x41", mostButOne},
        {"a lead byte that the next byte does not complete", mostButOne + "\xC7\x41" + "b", mostButOne + "\xC7"},
        {"blanks before the value do not count", "  \r\n" + most + "b", most},
        {"a blank at the limit goes with the trim", mostButOne + " b", mostButOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "<GOODS_NM>" + c.value + "</GOODS_NM>";
        const MallReplyValues values(text, kTags);
        EXPECT_EQ(values.value("GOODS_NM"), c.kept);
        EXPECT_EQ(values.value("<GOODS_NM>", "</GOODS_NM>"), c.kept);
    }
}

} // namespace
} // namespace ordalo::test
