#include "ordering/CartDeleteStatements.h"

#include "ordering/NumberedSql.h"

namespace ordalo {
namespace {

constexpr std::string_view kTickedSellers = " In (Select Seller_CD From Seller_Chk Where sCheck = True) ";

} // namespace

std::string TickedCartLinesSql()
{
    return " Select User_Cart_Seq From Cart Where Cart_Chk = True ";
}

std::optional<std::string> CartLineDeleteSql(std::string_view userCartSeq)
{
    return NumberedSql(" Delete From Cart Where User_Cart_Seq = ", userCartSeq);
}

std::string TickedSellersCartLinesSql()
{
    return " Select User_Cart_Seq From Cart Where Seller_CD" + std::string(kTickedSellers);
}

std::optional<std::string> SellerCartLinesSql(std::string_view sellerCd)
{
    return NumberedSql(" Select User_Cart_Seq From Cart Where Seller_CD = ", sellerCd);
}

std::string TickedSellersCartDeleteSql()
{
    return " Delete From Cart Where Seller_CD" + std::string(kTickedSellers);
}

std::optional<std::string> SellerCartDeleteSql(std::string_view sellerCd)
{
    return NumberedSql(" Delete From Cart Where Seller_CD = ", sellerCd);
}

} // namespace ordalo
