/*
 * Checks the two delete questions: each value is trimmed, preceded by a one-byte code and followed
 * by a bar, and a NUL byte separates the values from the fixed question words.
 */
#include "ordering/CartDeleteQuestions.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

TEST(CartDeletes, QuestionsCarryTheirColourCodes)
{
    EXPECT_EQ(CartLineDeleteQuestion(" a처방약 ", "100T\t"),
              "\x0A"
              "a처방약|"
              "\x0E"
              "100T|"
              "\0"s
                  + kCartLineDeleteWords);
    EXPECT_EQ(SellerCartDeleteQuestion(" 서울약품"),
              "\x0A"
              "서울약품|"
              "\0"s
                  + kSellerCartDeleteWords);
}

} // namespace
} // namespace ordalo::test
