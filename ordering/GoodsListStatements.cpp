#include "ordering/GoodsListStatements.h"

#include "foundation/SqlQuoting.h"
#include "foundation/Strings.h"
#include "ordering/CategoryGroups.h"
#include "ordering/NumberedSql.h"
#include "ordering/StartupStatements.h"

namespace ordalo {
namespace {

constexpr GroupItem kTab1Groups[] = {
    {"전체상품", "전체", ""},
    {"처방의약품", "처방의약품", "ETC"},
    {"일반의약품", "일반의약품", "OTC"},
    {"건강식품", "건강식품", "HTC"},
    {"의료기기", "의료기기", "XTC"},
    {"화장유아용품", "화장유아용품", "YTC"},
    {"화장품", "화장품", "P01"},
    {"잡화", "잡화", "P03"},
    {"소모품", "소모품", "P05"},
};
constexpr GroupItem kTab4Groups[] = {
    {"전체상품", "전체", ""},        {"건강식품", "건강식품", "HTC"},
    {"의료기기", "의료기기", "XTC"}, {"화장유아용품", "화장유아용품", "YTC"},
    {"화장품", "화장품", "P01"},     {"잡화", "잡화", "P03"},
    {"소모품", "소모품", "P05"},
};

// The category group of a master: the first three characters of its CTG_CD.
constexpr std::string_view kMasterGroup = "substr(a.CTG_CD, 1, 3)";

// How a list's conditions on a master's category read it: where the list
// computes its figures, from the master's own row; where it reads them, from
// the figures (b), which carry each master's group with an index on it that
// keeps each group's rows in their rank.
struct CategoryReading {
    // The condition that the master's group is (or is not) `prefix`.
    std::string (*groupIs)(std::string_view op, std::string_view prefix);
    // The condition that the master's category is the quoted `category`.
    std::string (*categoryIs)(const std::string& category);
};

constexpr CategoryReading kFromMasters = {
    [](std::string_view op, std::string_view prefix) {
        return " And " + std::string(kMasterGroup) + " " + std::string(op) + " '" + std::string(prefix) + "' ";
    },
    [](const std::string& category) { return " And a.CTG_CD = " + category; },
};

// A category's masters lie within the groups their own codes begin with
// (found through the masters' index on their category; one group, unless
// codes of the category differ in letter case).
constexpr CategoryReading kFromFigures = {
    [](std::string_view op, std::string_view prefix) {
        return " And b.CTG_Group " + std::string(op) + " '" + std::string(prefix) + "' ";
    },
    [](const std::string& category) {
        return " And b.CTG_Group In (Select substr(CTG_CD, 1, 3) From Goods_Master Where CTG_CD = " + category
            + ") And a.CTG_CD = " + category + " ";
    },
};

// What every list selects, whichever way it comes by its figures: the
// figures (b), the category group's name, the category's own name (c) and
// the master's columns (a).
std::string ListColumns()
{
    std::string groupName = "CASE";
    for (const CategoryGroup& group : kCategoryGroups)
        groupName +=
            " WHEN substr(a.CTG_CD, 1, 3) = '" + std::string(group.prefix) + "' THEN '" + std::string(group.name) + "'";
    groupName += " END";
    return " Select Price_L, " + groupName + " as CtgName,  c.CTG_NM as CTG_Sub, SaleType, SCnt, a.* ";
}

// The figures of each product master over its offers, up to the
// special-price join; the lists differ in how an offer's price is taken.
std::string FiguresHead(std::string_view offerPrice)
{
    return " Select Min(" + std::string(offerPrice)
        + ") as Price_L, Goods_Master_CD,  Max(CASE WHEN n.Goods_Sales_Type = '1' THEN '특가' WHEN "
          "n.Goods_Sales_Type = '2' THEN '타임세일' WHEN n.Goods_Sales_Type is Null THEN '일반' END) as SaleType, "
          "Sum(Sale_Price_Cnt) as SCnt  From (Goods_Info as l Left Join ";
}

// The head of a list statement that computes its figures, up to the
// special-price join.
std::string ListHead(std::string_view offerPrice)
{
    return ListColumns() + " From (Goods_Master as a Left Join  (" + FiguresHead(offerPrice);
}

// An offer's price on the catalogue tabs: its current special price, else its
// own.
constexpr std::string_view kCatalogueOfferPrice = "iif(SPC_Last_Price is Null, Last_Price,  SPC_Last_Price)";

// What follows FiguresHead on the catalogue tabs: the counted offers at
// `startStamp` that also pass `offerPieces` (the price and supplier pieces),
// one row of figures per product master.
std::string CatalogueOffersSql(std::string_view startStamp, std::string_view offerPieces)
{
    return "(Select * From spc_Goods_Info " + SaleWindowSql(startStamp) + ") as n On l.Goods_CD = n.Goods_CD) "
        + " Where ((Last_Price > 0 And Goods_Cnt > 0) or (Object_Stock_YN = 'Y')) And l.Goods_CD is not Null "
          "And Mono_Chk = 'N' "
        + std::string(offerPieces) + " Group By Goods_Master_CD ";
}

bool CategoryChosen(const GoodsListFilters& filters)
{
    return !filters.categoryText.empty() && filters.categoryText != kAllCategories;
}

// The condition of the category box, else of the tab and its group box, with
// the master's category group read from `group`.
// The figures of each product master row (a) of those `masterPiece` keeps,
// the same as those of FiguresHead over its counted offers at `startStamp`:
// its row, its category group and, where it has a counted offer, its lowest
// price, sale kind and sales count; one row per master row, taken in the
// table's order, each master's offers found through their index.
std::string MasterFiguresSql(std::string_view startStamp, std::string_view masterPiece)
{
    const std::string stamp = QuotedSql(startStamp);
    return " Select a.rowid as Master_Row, " + std::string(kMasterGroup) + " as CTG_Group, Min("
        + std::string(kCatalogueOfferPrice)
        + ") as Price_L,  Max(CASE WHEN l.Goods_CD is Null THEN Null WHEN n.Goods_Sales_Type = '1' THEN '특가' WHEN "
          "n.Goods_Sales_Type = '2' THEN '타임세일' WHEN n.Goods_Sales_Type is Null THEN '일반' END) as SaleType, "
          "Sum(l.Sale_Price_Cnt) as SCnt  From Goods_Master as a Left Join Goods_Info as l On l.Goods_Master_CD = "
          "a.Goods_Master_CD And ((l.Last_Price > 0 And l.Goods_Cnt > 0) or (l.Object_Stock_YN = 'Y')) And "
          "l.Goods_CD is not Null And l.Mono_Chk = 'N'  Left Join spc_Goods_Info as n On l.Goods_CD = n.Goods_CD And "
          "n.SPC_Sale_Start_dt <= "
        + stamp + " And n.SPC_Sale_End_dt >= " + stamp + std::string(masterPiece) + " Group By a.rowid ";
}

std::string CategoryPiece(const GoodsListFilters& filters, const CategoryReading& reading)
{
    if (CategoryChosen(filters))
        return reading.categoryIs(QuotedSql(filters.categoryCd));
    if (filters.tabKey == "2")
        return reading.groupIs("=", "ETC");
    if (filters.tabKey == "3")
        return reading.groupIs("=", "OTC");
    if (filters.tabKey == "4" && filters.groupIndex == 0)
        return reading.groupIs("<>", "ETC") + reading.groupIs("<>", "OTC");
    const std::optional<std::string> prefix = GroupPrefix(filters.tabKey, filters.groupIndex);
    return prefix ? reading.groupIs("=", *prefix) : std::string();
}

std::string SearchPiece(const GoodsListFilters& filters)
{
    const std::string text = Trim(filters.searchText);
    if (text.empty() || filters.findIndex < 0 || filters.findIndex > 1)
        return {};
    return std::string(filters.findIndex == 0 ? " And Goods_NM Like " : " And Mafc_NM Like ")
        + QuotedSql("%" + text + "%") + " ";
}

bool IsTabKey(std::string_view tabKey)
{
    return tabKey == "1" || tabKey == "2" || tabKey == "3" || tabKey == "4";
}

bool SellerChosen(const GoodsListFilters& filters)
{
    return !filters.sellerText.empty() && filters.sellerText != kAllSellers;
}

std::string PricePiece(int priceIndex)
{
    if (priceIndex == 1)
        return " And Goods_Sales_Type = '1' ";
    if (priceIndex == 2)
        return " And Goods_Sales_Type = '2' ";
    return {};
}

} // namespace

std::span<const GroupItem> GroupItems(std::string_view tabKey)
{
    if (tabKey == "1")
        return kTab1Groups;
    if (tabKey == "4")
        return kTab4Groups;
    return {};
}

std::optional<std::string> GroupPrefix(std::string_view tabKey, int groupIndex)
{
    const std::span<const GroupItem> items = GroupItems(tabKey);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(items.size()) || items[groupIndex].prefix.empty())
        return std::nullopt;
    return std::string(items[groupIndex].prefix);
}

std::string SaleWindowSql(std::string_view startStamp)
{
    const std::string stamp = QuotedSql(startStamp);
    return " Where SPC_Sale_Start_dt <= " + stamp + " And SPC_Sale_End_dt >= " + stamp;
}

std::optional<std::string> GoodsListSql(const GoodsListFilters& filters, std::string_view startStamp)
{
    if (!ListReadsFigures(filters))
        return ListFromOffersSql(filters, startStamp);
    // The figures in their rank, the lists' order, so the rows need no
    // sorting (but those of a category whose codes differ in letter case):
    // all of them, or a category group's through their index, each with its
    // master.
    return ListColumns()
        + " From (temp.List_Figures as b Cross Join Goods_Master as a On a.rowid = b.Master_Row)  Left Join CTG_Disp "
          "as c On a.CTG_CD = c.CTG_CD  Where Price_L Is Not Null "
        + CategoryPiece(filters, kFromFigures) + SearchPiece(filters) + std::string(kListRankOrder);
}

bool ListReadsFigures(const GoodsListFilters& filters)
{
    return IsTabKey(filters.tabKey) && PricePiece(filters.priceIndex).empty() && !SellerChosen(filters);
}

std::optional<std::string> ListFromOffersSql(const GoodsListFilters& filters, std::string_view startStamp)
{
    if (!IsTabKey(filters.tabKey))
        return std::nullopt;
    const std::optional<std::string> sellerPiece =
        SellerChosen(filters) ? NumberedSql(" And l.Seller_CD = ", filters.sellerCd) : std::string();
    if (!sellerPiece)
        return std::nullopt;
    return ListHead(kCatalogueOfferPrice)
        + CatalogueOffersSql(startStamp, PricePiece(filters.priceIndex) + *sellerPiece)
        + " ) as b On a.Goods_Master_CD = b.Goods_Master_CD)  " + " Left Join CTG_Disp as c On a.CTG_CD = c.CTG_CD "
        + " Where Price_L Is Not Null " + CategoryPiece(filters, kFromMasters) + SearchPiece(filters)
        + std::string(kListNameOrder);
}

std::vector<std::string> ListFiguresSql(std::string_view startStamp)
{
    // The rows go in in the lists' order, so that each one's row number, its
    // rank, is its place in the lists; a master without a counted offer has
    // its row too, with no figures, so that an offer of its that comes to
    // count later fills its row in place.
    return {
        " Drop Table If Exists temp.List_Figures ",
        " Create Temp Table List_Figures (Name_Rank Integer Primary Key, Master_Row Integer, CTG_Group, Price_L, "
        "SaleType, SCnt) ",
        " Insert Into temp.List_Figures (Master_Row, CTG_Group, Price_L, SaleType, SCnt) "
            + MasterFiguresSql(startStamp, "") + std::string(kListNameOrder),
    };
}

std::string ListFiguresGroupIndexSql()
{
    return " Create Index If Not Exists temp.List_Figures_Group On List_Figures (CTG_Group) ";
}

std::optional<std::string> ListFiguresOfGoodsSql(std::string_view startStamp, std::span<const std::string> goodsCodes)
{
    const std::optional<std::string> codes = NumberList(goodsCodes, NumberColumn::Code);
    if (!codes)
        return std::nullopt;
    // Each row of those masters takes the figures of their offers now; a row
    // whose figures are the same is left as it is.
    return " Update temp.List_Figures as f Set Price_L = b.Price_L, SaleType = b.SaleType, SCnt = b.SCnt  From ("
        + MasterFiguresSql(startStamp,
                           " Where a.Goods_Master_CD In (Select Goods_Master_CD From Goods_Info Where Goods_CD In "
                               + *codes + ") ")
        + ") as b  Where f.Master_Row = b.Master_Row  And (f.Price_L Is Not b.Price_L Or f.SaleType Is Not "
          "b.SaleType Or f.SCnt Is Not b.SCnt) ";
}

std::string SaleChangesSql(std::string_view fromStamp, std::string_view toStamp)
{
    const auto holds = [](std::string_view stamp) {
        const std::string quoted = QuotedSql(stamp);
        return "coalesce(SPC_Sale_Start_dt <= " + quoted + " And SPC_Sale_End_dt >= " + quoted + ", 0)";
    };
    return " Select count(*) as n From spc_Goods_Info Where " + holds(fromStamp) + " <> " + holds(toStamp) + " ";
}

std::string FileVersionSql()
{
    return " PRAGMA data_version ";
}

std::string HubListSql()
{
    return ListHead("iif(SPC_Last_Price > 0, SPC_Last_Price,  Last_Price)")
        + "spc_Goods_Info as n On l.Goods_CD = n.Goods_CD)  Where l.Goods_CD is not Null And Mono_Case = 'Y'  "
          "Group By Goods_Master_CD  ) as b On a.Goods_Master_CD = b.Goods_Master_CD)   Left Join CTG_Disp as c On "
          "a.CTG_CD = c.CTG_CD  Where a.Goods_Master_CD = b.Goods_Master_CD ";
}

std::vector<std::string> PruneSql(std::string_view userGroupCd, std::string_view objectDetailCd)
{
    if (userGroupCd.empty())
        return {};
    return {
        " Delete From Goods_Info Where Seller_CD In (  Select Seller_CD From Seller_Info Where SELLER_TYPE_CD = '30'  "
        "And Seller_CD not In (Select seller_cd From seller_info_area  Where seller_base_area_cd = "
            + QuotedSql(objectDetailCd) + " Group By seller_cd)) ",
        " Delete From Goods_Info Where Seller_CD In (  Select Seller_CD From Seller_Info Where SELLER_TYPE_CD = '10')  "
        "And Goods_CD not In (Select Goods_CD From Disp_Goods_Group  Where USER_GROUP_CD = "
            + QuotedSql(userGroupCd) + " ) ",
        " Delete From spc_Goods_Info Where Goods_Sales_Type = '2' ",
    };
}

} // namespace ordalo
