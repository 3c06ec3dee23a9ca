#include "ordering/OfferStatements.h"

#include "foundation/SqlQuoting.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/NumberedSql.h"

namespace ordalo {
namespace {

// The offer columns up to the special-price join; the two panels differ in
// when the special price counts.
std::string OfferHead(std::string_view offerPrice)
{
    return " Select distinct a.Goods_Cnt, a.Seller_CD, a.Goods_CD, " + std::string(offerPrice)
        + " as lPrice,  a.Object_Stock_YN, b.Name as Seller_NM, b.Trans_Basic_Price as MPrice, b.Delivery_Msg as "
          "Info,  CASE WHEN a.Goods_Status = '01' THEN '품절' WHEN c.Goods_Sales_Type = '1' THEN '특가' WHEN "
          "c.Goods_Sales_Type = '2' THEN '타임세일' WHEN c.Goods_Sales_Type is Null THEN '일반' END as PrType  From "
          "((Goods_Info as a  Left Join Seller_Info as b On a.Seller_CD=b.Seller_CD )  Left Join ";
}

} // namespace

std::optional<std::string> OfferSql(std::string_view goodsMasterCd, std::string_view startStamp,
                                    std::string_view userGroupCd)
{
    return NumberedSql({goodsMasterCd}, [&] {
        return OfferHead("iif(SPC_Last_Price is Null, a.Last_Price, SPC_Last_Price)") + "(Select * From spc_Goods_Info "
            + SaleWindowSql(startStamp) + ") as c On a.Goods_CD = c.Goods_CD ) "
            + " Left Join ( Select Goods_CD From Disp_Goods_Group Where User_Group_CD = " + QuotedSql(userGroupCd)
            + " ) as m On a.Goods_CD = m.Goods_CD "
            + " Where ((Last_Price > 0 And Goods_Cnt > 0) or (Object_Stock_YN = 'Y')) And a.Goods_CD is not Null And "
              "Mono_Chk = 'N' "
            + " And Goods_Master_CD = " + std::string(goodsMasterCd)
            + " And ((a.Goods_CD = m.Goods_CD) or (a.Seller_CD In (Select Seller_CD "
            + " From Seller_Info Where Seller_Type_CD <> '10' )) ) " + " Order By 4 ";
    });
}

std::optional<std::string> HubOfferSql(std::string_view goodsMasterCd)
{
    return NumberedSql({goodsMasterCd}, [&] {
        return OfferHead("iif(SPC_Last_Price > 0, SPC_Last_Price, a.Last_Price)")
            + "spc_Goods_Info as c On a.Goods_CD = c.Goods_CD )  Where Mono_Case = 'Y'  And Goods_Master_CD = "
            + std::string(goodsMasterCd) + " Order By 4 ";
    });
}

std::string TickedSellersSql()
{
    return " Select * From Seller_Chk Where sCheck = True ";
}

std::optional<std::string> SaleLabelSql(std::string_view goodsCd)
{
    return NumberedSql(" Select * From SPC_Goods_Info Where Goods_CD = ", goodsCd);
}

} // namespace ordalo
