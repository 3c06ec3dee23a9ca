/*
 * Checks NumberedSql, which hands back SQL only when every number it gets parses as a plain number
 * that fits its column. The builder callback runs only in that case, so refused text never reaches
 * the statement. The two-argument form appends a single number to a statement prefix.
 */
#include "ordering/NumberedSql.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// A statement is written only when every number it takes fits its column;
// otherwise the builder is not even asked.
TEST(NumberedSql, BuildsOnlyWhenEveryNumberFits)
{
    // Decimal takes a sign, a point and any number of digits, so 30 nines pass. Long refuses 1.5,
    // and it refuses 2147483648, one past the 32-bit signed maximum. Exponents, empty text,
    // trailing words and a trailing semicolon are refused for either column.
    const struct {
        const char* name;
        std::string first;
        NumberColumn firstColumn;
        std::string_view second;
        bool built;
    } cases[] = {
        {"whole numbers", "12", NumberColumn::Decimal, "-3", true},
        {"a point and digits", "1.50", NumberColumn::Decimal, "0", true},
        {"beyond 64 bits, only compared", std::string(30, '9'), NumberColumn::Decimal, "1", true},
        {"a fraction into a whole-number column", "1.5", NumberColumn::Long, "1", false},
        {"beyond the column's range", "2147483648", NumberColumn::Long, "1", false},
        {"an exponent", "1e3", NumberColumn::Decimal, "1", false},
        {"empty", "", NumberColumn::Decimal, "1", false},
        {"a statement behind the number", "1 Or 1 = 1", NumberColumn::Decimal, "1", false},
        {"the second one refused", "1", NumberColumn::Decimal, "1;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records whether the builder ran, so each case can check it is called exactly when the
        // statement is built.
        bool asked = false;
        const std::optional<std::string> sql = NumberedSql({{c.first, c.firstColumn}, c.second}, [&] {
            asked = true;
            return " Select " + c.first + ", " + std::string(c.second);
        });
        EXPECT_EQ(sql.has_value(), c.built);
        EXPECT_EQ(asked, c.built);
    }
    EXPECT_EQ(NumberedSql(" Delete From Cart Where User_Cart_Seq = ", "17"),
              " Delete From Cart Where User_Cart_Seq = 17");
    // Anything after the number turns the whole statement into nullopt instead of being appended.
    EXPECT_EQ(NumberedSql(" Delete From Cart Where User_Cart_Seq = ", "17 Or 1 = 1"), std::nullopt);
}

} // namespace
} // namespace ordalo::test
