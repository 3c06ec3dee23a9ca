#include "ordering/CartStatements.h"

#include "foundation/MD_Const.h"
#include "ordering/CartAmounts.h"
#include "ordering/MallReplyStatements.h"
#include "ordering/NumberedSql.h"

namespace ordalo {

std::string DeleteCartSql()
{
    return " Delete From Cart ";
}

std::optional<std::string> CartLineLookupSql(std::string_view goodsCd, std::string_view sellerCd)
{
    return NumberedSql({goodsCd, sellerCd}, [&] {
        return " Select * from Cart Where Goods_CD = " + std::string(goodsCd)
            + " And seller_cd = " + std::string(sellerCd);
    });
}

std::optional<std::string> GoodsMasterSql(std::string_view goodsMasterCd)
{
    return NumberedSql(" Select * from Goods_Master Where Goods_Master_CD = ", goodsMasterCd);
}

std::optional<std::string> AddedCartLineSql(const AddedCartLine& line)
{
    const std::optional<std::int64_t> amount = LineAmount(line.quantity, line.price);
    if (!amount)
        return std::nullopt;
    // The same line as the mall's cart list brings, with what the client knows of it.
    TCart_Goods cartLine;
    cartLine.User_Cart_Seq = line.userCartSeq;
    cartLine.Use_YN = "Y";
    cartLine.Goods_CD = line.goodsCd;
    cartLine.Order_Qty = std::to_string(line.quantity);
    cartLine.Goods_NM = line.goodsNm;
    cartLine.Goods_Unit = line.goodsUnit;
    cartLine.Mafc_NM = line.mafcNm;
    cartLine.Last_Price = std::to_string(line.price);
    cartLine.Seller_CD = line.sellerCd;
    cartLine.Seller_NM = line.sellerNm;
    cartLine.Buy_Price = std::to_string(*amount);
    cartLine.Seller_Total = "0";
    return CartListLineSql(cartLine);
}

std::optional<std::string> ChangedCartLineSql(std::string_view goodsCd, std::string_view sellerCd, std::int64_t price,
                                              std::int64_t quantity)
{
    const std::optional<std::int64_t> amount = LineAmount(quantity, price);
    if (!amount)
        return std::nullopt;
    return NumberedSql({goodsCd, sellerCd}, [&] {
        return " Update Cart Set ORDER_QTY = " + std::to_string(quantity) + " , buy_price = " + std::to_string(*amount)
            + " Where Goods_CD = " + std::string(goodsCd) + " And seller_cd = " + std::string(sellerCd);
    });
}

std::string CartSummarySql()
{
    // Ordered by the groups, so that "the first supplier" is the same on every run.
    return " Select a.Seller_CD, a.Seller_NM, Max(b.Phone) as Phone, Sum(Buy_Price) as Price_T,  "
           "Min(Trans_Basic_Price) as Price_S, sCheck From (Cart as a Left Join  Seller_Info as b On "
           "a.Seller_CD=b.Seller_CD)  Left Join Seller_Chk as c On a.Seller_CD=c.Seller_CD Group By a.Seller_NM, "
           "a.Seller_CD, sCheck  Order By a.Seller_NM, a.Seller_CD, sCheck ";
}

std::string CartTotalSql()
{
    return "  Select Sum(Buy_Price) as Price_T From Cart ";
}

std::string CartLinesSql(std::string_view sellerCd)
{
    return NumberedSql(" Select * From Cart Where Seller_CD = ", sellerCd).value_or(" Select * From Cart Where 1 = 0 ");
}

std::optional<std::string> SellerTickSql(std::string_view sellerCd)
{
    return NumberedSql(" Update Seller_Chk Set sCheck = not sCheck Where Seller_CD = ", sellerCd);
}

std::optional<std::string> CartLineTickSql(std::string_view goodsCd)
{
    return NumberedSql(" Update Cart Set Cart_Chk = not Cart_Chk Where Goods_CD = ", goodsCd);
}

std::optional<std::string> CartLineGoodsSql(std::string_view goodsCd)
{
    return NumberedSql(" Select Goods_Master_CD, Mono_Chk From Goods_Info Where Goods_CD = ", goodsCd);
}

} // namespace ordalo
