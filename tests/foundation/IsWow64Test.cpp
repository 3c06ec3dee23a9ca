/*
 * Checks which machine names count as 64-bit kernels, and that a 64-bit build never reports
 * running as a 32-bit process on one.
 */
#include "foundation/IsWow64.h"
#include "foundation/MD_Const.h"

#include <gtest/gtest.h>

using namespace ordalo;

TEST(IsWow64, KnowsTheMachinesOf64BitKernels)
{
    struct Case {
        const char* machine;
        bool is64;
    };
    // armv8l reads as 32-bit even though the digit is 8.
    const Case cases[] = {
        {"x86_64", true}, {"aarch64", true}, {"ppc64le", true}, {"s390x", true},   {"riscv64", true},
        {"i686", false},  {"i386", false},   {"armv7l", false}, {"armv8l", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMachine64Bit(c.machine), c.is64) << c.machine;
}

TEST(IsWow64, IsFalseForA64BitBuild)
{
    // Only a 64-bit build can be sure of the answer, so other builds skip the test.
    if (sizeof(void*) != 8)
        GTEST_SKIP() << "a 32-bit build";
    EXPECT_FALSE(IsWow64());
}
