/*
 * Checks that QuotedSql wraps text in single quotes and doubles any inside, and that
 * DoubledDoubleQuotes doubles double quotes.
 */
#include "foundation/SqlQuoting.h"

#include <gtest/gtest.h>

using namespace ordalo;

TEST(Quoting, DoublesTheEnclosingQuote)
{
    EXPECT_EQ(QuotedSql("O'Neil"), "'O''Neil'");
    EXPECT_EQ(QuotedSql("''"), "''''''");
    EXPECT_EQ(QuotedSql(""), "''");
    EXPECT_EQ(DoubledDoubleQuotes("a\"b"), "a\"\"b");
}
