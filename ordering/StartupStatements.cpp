#include "ordering/StartupStatements.h"

#include "foundation/SqlQuoting.h"
#include "ordering/NumberedSql.h"

namespace ordalo {
namespace {

// The first row of a list, one row whatever the table holds (none when it is
// empty), as its own select so that it may carry a limit inside the union.
std::string FirstRow(std::string_view nameColumn, std::string_view name, std::string_view codeColumn,
                     std::string_view table)
{
    return " Select * From (Select '" + std::string(name) + "' as " + std::string(nameColumn) + ", '' as "
        + std::string(codeColumn) + " From " + std::string(table) + " Limit 1) Union All ";
}

// The suppliers of one type with an offer that counts. Each supplier is asked
// whether it has one (Exists), which stops at its first: a join of every
// offer with its supplier, grouped, would read and sort the whole catalogue
// once per type, a cost that grows faster than the catalogue.
std::string SupplierBlock(const std::string& quotedGroup, std::string_view sellerType)
{
    return " Select b.Name, b.Seller_CD From Seller_Info as b Where b.Seller_Type_CD = '" + std::string(sellerType)
        + "'  And Exists (Select a.Goods_CD From Goods_Info as a Where a.Seller_CD = b.Seller_CD "
          " And ((a.Last_Price > 0 And a.Goods_Cnt > 0) or (a.Object_Stock_YN = 'Y')) "
          " And ((Exists (Select m.Goods_CD From Disp_Goods_Group as m Where m.Goods_CD = a.Goods_CD "
          " And m.User_Group_CD = "
        + quotedGroup
        + " )) or (a.Seller_CD In (Select Seller_CD  From Seller_Info Where Seller_Type_CD <> '10' )) ) ) "
          " Group By b.Name, b.Seller_CD ";
}

} // namespace

std::string ClearHubMarksSql()
{
    return " Update GOODS_INFO Set MONO_CASE = NULL  Where MONO_CASE is not Null ";
}

std::string PruneCategoriesSql()
{
    return " Delete From CTG_Disp Where CTG_CD not In (Select ctg_cd From goods_master group by ctg_cd) ";
}

std::string SupplierListSql(std::string_view userGroupCd)
{
    const std::string group = QuotedSql(userGroupCd);
    std::string sql = FirstRow("Name", kAllSellers, "Seller_CD", "Seller_Info");
    const char* separator = "";
    for (const char* type : {"10", "30", "90", "20"}) {
        sql += separator + SupplierBlock(group, type);
        separator = " Union All ";
    }
    return sql;
}

std::string CategoryListSql(std::string_view prefix)
{
    return FirstRow("CTG_NM", kAllCategories, "CTG_CD", "CTG_Disp")
        + " Select CTG_NM, CTG_CD From CTG_Disp Where substr(CTG_CD, 1, 3) = " + QuotedSql(prefix) + " ";
}

std::optional<std::string> FirstOfferSql(std::string_view goodsMasterCd)
{
    return NumberedSql({goodsMasterCd}, [&] {
        return " Select Goods_CD From Goods_Info Where Goods_Master_CD = " + std::string(goodsMasterCd) + " Limit 1 ";
    });
}

} // namespace ordalo
