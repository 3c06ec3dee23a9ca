#include "ordering/GoodsListStatements.h"
#include "ordering/LocalCatalogue.h"
#include "ordering/TitleSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace ordalo::test {
namespace {

// Moments around the sale periods of the catalogue below: a second before
// and after 12:00 of 2024-06-15, and the last second of a period that ends
// at the next midnight and the second after it.
const std::vector<std::string> kMoments = {"20240615115959", "20240615120000", "20240615120001", "20240616000000",
                                           "20240616000001"};

// The small catalogue of the statement tests and, beside it, 240 product
// masters made for what the figures must get right: names that tie (also
// in letter case), codes whose order is not that of the rows, a code listed
// twice, masters without a category or without offers, offers without a
// price, a stock or a sales count, offers of the hub tab, and special prices
// of both kinds, one or two per offer, whose periods start and end around
// the moments above (one has no start).
struct FiguresCatalogue : LocalCatalogue {
    FiguresCatalogue()
    {
        const char* const rows[] = {
            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 239) "
            "INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM, Mafc_NM, Goods_Unit, Goods_Stnd) "
            "SELECT 1000 + (i * 7) % 240, CASE i % 7 WHEN 0 THEN 'ETC01' WHEN 1 THEN 'OTC01' WHEN 2 THEN 'HTC01' "
            "WHEN 3 THEN 'XTC01' WHEN 4 THEN 'P05AB' WHEN 5 THEN 'ZZZ01' END, "
            "CASE i % 4 WHEN 0 THEN '감기정' WHEN 1 THEN 'tab' WHEN 2 THEN 'TAB' ELSE 'Tab 정' END, "
            "CASE i % 3 WHEN 0 THEN '한미' WHEN 1 THEN 'o''neil' END, (i % 5) || 'T', (i % 6) || 'mg' FROM k",
            "INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM, Mafc_NM) "
            "SELECT Goods_Master_CD, 'OTC01', 'TAB', '종근당' FROM Goods_Master WHERE Goods_Master_CD = 1011",
            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 963) "
            "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt, "
            "Sale_Price_Cnt, Object_Stock_YN, Mono_Chk) "
            "SELECT 2000000000 + i, 1000 + i / 4, 71 + i % 5, CASE WHEN i % 13 = 0 THEN NULL ELSE (i * 37) % 500 END, "
            "'00', (i / 3) % 3, CASE WHEN i % 6 = 0 THEN NULL ELSE i % 4 END, "
            "CASE WHEN i % 17 = 0 THEN 'Y' ELSE 'N' END, CASE WHEN i % 19 = 0 THEN 'Y' ELSE 'N' END "
            "FROM k WHERE i % 4 < (1000 + i / 4) % 4 OR i >= 960",
            "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price, SPC_Sale_Start_dt, "
            "SPC_Sale_End_dt) "
            "SELECT Goods_CD, '1', CASE WHEN Goods_CD % 11 = 0 THEN NULL ELSE (Goods_CD * 29) % 400 END, "
            "CASE Goods_CD % 5 WHEN 0 THEN '20240615120000' WHEN 1 THEN '20240615120001' WHEN 4 THEN NULL "
            "ELSE '20240601000000' END, "
            "CASE Goods_CD % 5 WHEN 0 THEN '20240615120000' WHEN 1 THEN '20240616000000' WHEN 2 THEN '20240615115959' "
            "ELSE '20241231235959' END "
            "FROM Goods_Info WHERE Goods_CD >= 2000000000 AND Goods_CD % 3 = 0",
            "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price, SPC_Sale_Start_dt, "
            "SPC_Sale_End_dt) "
            "SELECT Goods_CD, '2', (Goods_CD * 13) % 450, '20240615000000', '20240615120000' "
            "FROM Goods_Info WHERE Goods_CD >= 2000000000 AND Goods_CD % 7 = 0",
        };
        for (const char* sql : rows)
            if (!exec(sql))
                throw std::runtime_error(std::string("fixture: ") + sql);
    }

    void computeFigures(const std::string& stamp)
    {
        for (const std::string& sql : ListFiguresSql(stamp))
            ASSERT_TRUE(exec(sql)) << sql;
    }
};

// Filters of every kind on every tab: each group, a category, each price
// kind, a supplier, a name and a maker search, alone and together.
std::vector<std::pair<std::string, GoodsListFilters>> everyKindOfFilter()
{
    std::vector<std::pair<std::string, GoodsListFilters>> all;
    const auto add = [&](const std::string& tab, const std::string& name, auto change) {
        GoodsListFilters filters;
        filters.tabKey = tab;
        filters.categoryText = "전체상품";
        filters.sellerText = "전체공급업체";
        change(filters);
        all.emplace_back("tab " + tab + ", " + name, filters);
    };
    for (const std::string tab : {"1", "2", "3", "4"}) {
        add(tab, "nothing chosen", [](GoodsListFilters&) {});
        for (int group = 1; group < static_cast<int>(GroupItems(tab).size()); ++group)
            add(tab, "group " + std::to_string(group), [group](GoodsListFilters& f) { f.groupIndex = group; });
        add(tab, "a category", [](GoodsListFilters& f) { f.categoryText = "소화제", f.categoryCd = "OTC01"; });
        for (const int price : {1, 2})
            add(tab, "price kind " + std::to_string(price), [price](GoodsListFilters& f) { f.priceIndex = price; });
        add(tab, "a supplier", [](GoodsListFilters& f) { f.sellerText = "지역약품", f.sellerCd = "73"; });
        add(tab, "a name", [](GoodsListFilters& f) { f.searchText = "tab"; });
        add(tab, "a maker", [](GoodsListFilters& f) { f.findIndex = 1, f.searchText = "O'Neil"; });
        add(tab, "a name within a price kind and a supplier", [](GoodsListFilters& f) {
            f.priceIndex = 1, f.sellerText = "서울약품", f.sellerCd = "71", f.searchText = "정";
        });
    }
    return all;
}

// Every list that reads the figures shows what the same list computing its
// figures from the offers shows, row for row and column for column, in its
// name order and in every title order, at moments inside and outside the
// sale periods, a period's first and last second included.
TEST(ListFigures, ListsReadingThemShowWhatTheOffersGive)
{
    FiguresCatalogue db;
    const std::vector<std::string> orders = {
        "2", "Goods_NM", "Goods_Stnd Desc ", "Mafc_NM", "Goods_Unit Desc ", "Price_L", "Price_L Desc "};
    int readingFigures = 0;
    for (const std::string& moment : kMoments) {
        db.computeFigures(moment);
        for (const auto& [name, filters] : everyKindOfFilter()) {
            SCOPED_TRACE(moment + ", " + name);
            const std::string listed = *GoodsListSql(filters, moment);
            const std::string fromOffers = *ListFromOffersSql(filters, moment);
            readingFigures += ListReadsFigures(filters) ? 1 : 0;
            EXPECT_EQ(listed != fromOffers, ListReadsFigures(filters));
            const std::string rows = db.table(listed);
            ASSERT_NE(rows, "failed");
            EXPECT_EQ(rows, db.table(fromOffers));
            for (const std::string& order : orders)
                EXPECT_EQ(db.table(SortedListSql(listed, order)), db.table(SortedListSql(fromOffers, order))) << order;
        }
    }
    EXPECT_GT(readingFigures, 0);

    // The catalogue has what the comparison needs: names that tie and
    // figures that move with the moment.
    GoodsListFilters tab1;
    tab1.tabKey = "1";
    const std::string every = *ListFromOffersSql(tab1, kMoments[0]);
    EXPECT_EQ(db.rows(" Select count(*) - count(distinct lower(Goods_NM)) as n From (" + every + ")", {"n"}), "137");
    EXPECT_NE(db.table(every), db.table(*ListFromOffersSql(tab1, kMoments[1])));

    // Equal names come in the order of their product codes, as the lists
    // have always given them, whatever the order of the masters' rows; the
    // code listed twice comes in the order of its rows.
    db.computeFigures(kMoments[0]);
    tab1.searchText = "tab";
    ASSERT_TRUE(db.dm.OpenQuery(db.query, *GoodsListSql(tab1, kMoments[0])));
    std::vector<std::pair<std::string, double>> keys;
    std::string listedTwice;
    for (db.query.First(); !db.query.Eof(); db.query.Next()) {
        std::string name = db.query.FieldByName("Goods_NM").AsString();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        keys.emplace_back(name, db.query.FieldByName("Goods_Master_CD").AsFloat());
        if (keys.back().second == 1011)
            listedTwice += db.query.FieldByName("CTG_CD").AsString() + " ";
    }
    EXPECT_EQ(keys.size(), 139u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(listedTwice, "ZZZ01 OTC01 ");
}

// Figures of one moment serve another exactly when no special price's period
// starts or ends in between: then the lists show what the offers give at
// the other moment.
TEST(ListFigures, FiguresServeAnotherMomentWhileNoSalePeriodStartsOrEnds)
{
    FiguresCatalogue db;
    GoodsListFilters tab1;
    tab1.tabKey = "1";
    tab1.categoryText = "전체상품";
    for (const std::string& from : kMoments) {
        db.computeFigures(from);
        for (const std::string& to : kMoments) {
            SCOPED_TRACE(from + " serving " + to);
            const bool serve = db.rows(SaleChangesSql(from, to), {"n"}) == "0";
            const bool sameRows = db.table(*GoodsListSql(tab1, to)) == db.table(*ListFromOffersSql(tab1, to));
            // Only the period that ends at midnight spans two of the moments
            // with no start or end between them.
            const bool samePeriods =
                from == to || (std::min(from, to) == "20240615120001" && std::max(from, to) == "20240616000000");
            EXPECT_EQ(serve, samePeriods);
            EXPECT_EQ(sameRows, samePeriods);
        }
    }
}

} // namespace
} // namespace ordalo::test
