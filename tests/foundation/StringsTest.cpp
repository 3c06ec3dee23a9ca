/*
 * Checks that trimming strips blanks and control bytes only at the ends, and leaves CP949 high
 * bytes intact.
 */
#include "foundation/Strings.h"

#include <gtest/gtest.h>

using namespace ordalo;

TEST(Trim, RemovesControlBytesAndBlanksAtBothEnds)
{
    EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \r"), "  a");
    EXPECT_EQ(Trim("\xB0\xA1 "), "\xB0\xA1");
    EXPECT_EQ(Trim("   "), "");
}
