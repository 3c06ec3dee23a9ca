#include "ordering/CartAmounts.h"

#include <gtest/gtest.h>

#include <limits>

namespace ordalo::test {
namespace {

// A line's amount holds what 32 bits cannot, and is nothing past 64 bits.
TEST(CartChanges, LineAmountIn64Bits)
{
    EXPECT_EQ(LineAmount(3, 2'000'000'000), 6'000'000'000);
    EXPECT_EQ(LineAmount(std::numeric_limits<std::int64_t>::max(), 2), std::nullopt);
}

} // namespace
} // namespace ordalo::test
