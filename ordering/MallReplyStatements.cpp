#include "ordering/MallReplyStatements.h"

#include "foundation/SqlQuoting.h"
#include "ordering/NumberedSql.h"

namespace ordalo {

std::optional<std::string> MonoCaseSql(const std::string& goodsCd)
{
    return NumberedSql({{goodsCd, NumberColumn::Code}},
                       [&] { return " Update GOODS_INFO Set MONO_CASE = 'Y'  Where Goods_CD = " + goodsCd; });
}

std::optional<std::string> MonoCasesSql(std::span<const std::string> goodsCds)
{
    const std::optional<std::string> codes = NumberList(goodsCds, NumberColumn::Code);
    if (!codes)
        return std::nullopt;
    return " Update GOODS_INFO Set MONO_CASE = 'Y'  Where Goods_CD In " + *codes;
}

std::optional<std::string> CartListLineSql(const TCart_Goods& line)
{
    using enum NumberColumn;
    return NumberedSql({{line.User_Cart_Seq, Long},
                        {line.Goods_CD, Long},
                        {line.Last_Price, Long},
                        {line.Order_Qty, Long},
                        {line.Buy_Price, Amount},
                        {line.Seller_CD, Code},
                        {line.Seller_Total, Amount}},
                       [&] {
                           return " Insert Into Cart (USER_CART_SEQ, USE_YN,   GOODS_CD, Goods_NM, GOODS_UNIT, "
                                  "Last_PRICE, ORDER_QTY, buy_price, MAFC_NM,  seller_cd, Seller_NM, Seller_Total  ) "
                                  "Values ( "
                               + line.User_Cart_Seq + ", " + QuotedSql(line.Use_YN) + ", " + line.Goods_CD + ", "
                               + QuotedSql(line.Goods_NM) + ", " + QuotedSql(line.Goods_Unit) + ", " + line.Last_Price
                               + ", " + line.Order_Qty + ", " + line.Buy_Price + ", " + QuotedSql(line.Mafc_NM) + ", "
                               + line.Seller_CD + ", " + QuotedSql(line.Seller_NM) + ", " + line.Seller_Total + ") ";
                       });
}

std::optional<std::string> GoodsInfoSql(const TGoods_List& item)
{
    using enum NumberColumn;
    if (item.Goods_Sales_Type == "0")
        return NumberedSql({{item.Last_Price, Long}, {item.Goods_Cnt, Double}, {item.Goods_CD, Code}}, [&] {
            return " Update GOODS_INFO Set LAST_PRICE = " + item.Last_Price + " , GOODS_CNT = " + item.Goods_Cnt
                + " , GOODS_STATUS = " + QuotedSql(item.Goods_Status) + " Where Goods_CD = " + item.Goods_CD;
        });
    if (item.Goods_Sales_Type == "1")
        return NumberedSql({{item.Last_Price, Long}, {item.Goods_CD, Code}}, [&] {
            return " Update SPC_GOODS_INFO Set SPC_LAST_PRICE = " + item.Last_Price
                + " Where Goods_CD = " + item.Goods_CD;
        });
    return std::nullopt;
}

} // namespace ordalo
