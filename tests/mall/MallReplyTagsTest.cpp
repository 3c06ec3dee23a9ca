#include "mall/MallReplyTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ordalo {
namespace {

using Names = std::initializer_list<std::string_view>;

// A set of these names cannot be made. (The names come straight from the
// braces of the call: an initializer list kept in a table would outlive its
// names.)
void expectRefused(const char* what, Names names)
{
    SCOPED_TRACE(what);
    EXPECT_THROW(MallReplyTags{names}, std::logic_error);
}

// A set of these names gives each tag its own number below count(), the
// opening tag's the even one and the closing tag's the next; a name given
// twice counts once.
void expectOwnNumbers(const char* what, Names names)
{
    SCOPED_TRACE(what);
    const MallReplyTags tags(names);
    const std::set<std::string_view> distinct(names.begin(), names.end());
    EXPECT_EQ(tags.count(), 2 * distinct.size());
    std::set<std::size_t> numbers;
    std::size_t longest = 0;
    for (const std::string_view name : distinct) {
        const std::string opening = "<" + std::string(name) + ">";
        const std::string closing = "</" + std::string(name) + ">";
        const auto [open, close] = tags.element(name);
        EXPECT_EQ(tags.number(opening), open) << opening;
        EXPECT_EQ(tags.number(closing), close) << closing;
        EXPECT_EQ(open % 2, 0u) << opening;
        EXPECT_EQ(close, open + 1) << closing;
        numbers.insert({open, close});
        longest = std::max(longest, closing.size());
    }
    EXPECT_EQ(numbers.size(), tags.count()) << "a number given twice";
    EXPECT_LT(*numbers.rbegin(), tags.count());
    EXPECT_EQ(tags.longest(), longest);
    EXPECT_EQ(tags.number("<NONE>"), std::string_view::npos);
    EXPECT_THROW(tags.element("NONE"), std::logic_error);
}

// Sets whose tags would be numbered wrong (a tag of one name that is also a
// tag of another leaves a number at or past count(), which a reader of the
// set uses as an index) or cut wrong cannot be made.
TEST(MallReplyTags, ASetWithTagsThatCoincideOrBracketsInANameCannotBeMade)
{
    expectRefused("a name, then the name after '/'", {"A", "/A"});
    expectRefused("the name after '/', then the name", {"/A", "A"});
    expectRefused("the pair behind other names", {"B", "A", "B", "/A"});
    expectRefused("a name after '/', then after '//'", {"/A", "//A"});
    expectRefused("'<' in a name", {"A", "B<C"});
    expectRefused("'>' as a name", {">"});
}

TEST(MallReplyTags, EveryTagOfASetThatCanBeMadeHasItsOwnNumberBelowTheCount)
{
    expectOwnNumbers("names of a reply", {"RESULT_CODE", "RESULT_MSG", "USER_CART_SEQ"});
    expectOwnNumbers("a name given twice", {"A", "B", "A"});
    expectOwnNumbers("'/' inside and at the end of names", {"A", "B/A", "A/", "/B/"});
    expectOwnNumbers("a name after '/' alone", {"/A", "B"});
    expectOwnNumbers("an empty name", {"", "A"});
}

} // namespace
} // namespace ordalo
