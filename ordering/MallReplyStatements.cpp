#include "ordering/MallReplyStatements.h"

#include "foundation/Text.h"

#include <algorithm>
#include <initializer_list>

namespace ordalo {
namespace {

bool allDecimal(std::initializer_list<const std::string*> values)
{
    return std::all_of(values.begin(), values.end(), [](const std::string* value) { return IsDecimalNumber(*value); });
}

} // namespace

std::optional<std::string> MonoCaseStatement(const std::string& goodsCd)
{
    if (!IsDecimalNumber(goodsCd))
        return std::nullopt;
    return " Update GOODS_INFO Set MONO_CASE = 'Y'  Where Goods_CD = " + goodsCd;
}

std::optional<std::string> CartLineStatement(const TCart_Goods& line)
{
    if (!allDecimal({&line.User_Cart_Seq, &line.Goods_CD, &line.Last_Price, &line.Order_Qty, &line.Buy_Price,
                     &line.Seller_CD, &line.Seller_Total}))
        return std::nullopt;
    return " Insert Into Cart (USER_CART_SEQ, USE_YN,   GOODS_CD, Goods_NM, GOODS_UNIT, Last_PRICE, ORDER_QTY, "
           "buy_price, MAFC_NM,  seller_cd, Seller_NM, Seller_Total  ) Values ( "
        + line.User_Cart_Seq + ", " + QuotedSql(line.Use_YN) + ", " + line.Goods_CD + ", " + QuotedSql(line.Goods_NM)
        + ", " + QuotedSql(line.Goods_Unit) + ", " + line.Last_Price + ", " + line.Order_Qty + ", " + line.Buy_Price
        + ", " + QuotedSql(line.Mafc_NM) + ", " + line.Seller_CD + ", " + QuotedSql(line.Seller_NM) + ", "
        + line.Seller_Total + ") ";
}

std::optional<std::string> GoodsInfoStatement(const TGoods_List& item)
{
    if (item.Goods_Sales_Type == "0") {
        if (!allDecimal({&item.Last_Price, &item.Goods_Cnt, &item.Goods_CD}))
            return std::nullopt;
        return " Update GOODS_INFO Set LAST_PRICE = " + item.Last_Price + " , GOODS_CNT = " + item.Goods_Cnt
            + " , GOODS_STATUS = " + QuotedSql(item.Goods_Status) + " Where Goods_CD = " + item.Goods_CD;
    }
    if (item.Goods_Sales_Type == "1") {
        if (!allDecimal({&item.Last_Price, &item.Goods_CD}))
            return std::nullopt;
        return " Update SPC_GOODS_INFO Set SPC_LAST_PRICE = " + item.Last_Price + " Where Goods_CD = " + item.Goods_CD;
    }
    return std::nullopt;
}

} // namespace ordalo
