#include "ordering/CartDeleteQuestions.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

TEST(CartDeletes, QuestionsCarryTheirColourCodes)
{
    EXPECT_EQ(CartLineDeleteQuestion(" a처방약 ", "100T\t"),
              "\x0A" "a처방약|" "\x0E" "100T|" "\0" "위 장바구니 품목을 삭제하시겠습니까?"s);
    EXPECT_EQ(SellerCartDeleteQuestion(" 서울약품"), "\x0A" "서울약품|" "\0" "위 거래처의 장바구니를 삭제하시겠습니까?"s);
}

} // namespace
} // namespace ordalo::test
