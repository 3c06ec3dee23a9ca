#include "ordering/CartDeleteStatements.h"

#include "foundation/Text.h"
#include "ordering/NumberedStatement.h"

namespace ordalo {
namespace {

constexpr std::string_view kTickedSellers = " In (Select Seller_CD From Seller_Chk Where sCheck = True) ";

// The colour codes that open the lines of a question.
const std::string kFirstColour(1, '\x0A');
const std::string kSecondColour(1, '\x0E');
const std::string kQuestionColour(1, '\0');

} // namespace

std::string TickedCartLinesSql()
{
    return " Select User_Cart_Seq From Cart Where Cart_Chk = True ";
}

std::optional<std::string> CartLineDeleteSql(std::string_view userCartSeq)
{
    return NumberedStatement(" Delete From Cart Where User_Cart_Seq = ", userCartSeq);
}

std::string TickedSellersCartLinesSql()
{
    return " Select User_Cart_Seq From Cart Where Seller_CD" + std::string(kTickedSellers);
}

std::optional<std::string> SellerCartLinesSql(std::string_view sellerCd)
{
    return NumberedStatement(" Select User_Cart_Seq From Cart Where Seller_CD = ", sellerCd);
}

std::string TickedSellersCartDeleteSql()
{
    return " Delete From Cart Where Seller_CD" + std::string(kTickedSellers);
}

std::optional<std::string> SellerCartDeleteSql(std::string_view sellerCd)
{
    return NumberedStatement(" Delete From Cart Where Seller_CD = ", sellerCd);
}

std::string CartLineDeleteQuestion(std::string_view goodsNm, std::string_view goodsUnit)
{
    return kFirstColour + Trim(goodsNm) + "|" + kSecondColour + Trim(goodsUnit) + "|" + kQuestionColour
        + "위 장바구니 품목을 삭제하시겠습니까?";
}

std::string SellerCartDeleteQuestion(std::string_view sellerNm)
{
    return kFirstColour + Trim(sellerNm) + "|" + kQuestionColour + "위 거래처의 장바구니를 삭제하시겠습니까?";
}

} // namespace ordalo
