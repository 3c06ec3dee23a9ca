#include "mall/MallReply.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/ListFigures.h"
#include "ordering/LocalCatalogue.h"
#include "ordering/MallReplyStatements.h"
#include "ordering/TitleSort.h"
#include "platform/db/ScopedTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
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
// twice, masters without a category, with a category in small letters (its
// group's prefix is not the group's; the category itself is the same) or
// without offers, offers without a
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
            "UPDATE Goods_Master SET CTG_CD = lower(CTG_CD) WHERE Goods_Master_CD % 11 = 3",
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

    // The figures of `stamp` with their index, as the lists read them once
    // they have served a list.
    void computeFigures(const std::string& stamp)
    {
        for (const std::string& sql : ListFiguresSql(stamp))
            ASSERT_TRUE(exec(sql)) << sql;
        ASSERT_TRUE(exec(ListFiguresGroupIndexSql()));
    }
};

// The lists' figures of `db` reached through its data module, as the main
// window reaches them; `beforeVersion` runs each time just before the file's
// version is read.
ListFigures::Database figuresDatabase(FiguresCatalogue& db, const std::function<void()>& beforeVersion = {})
{
    return {db.dm.conOrdaloData, [&db](const std::string& sql) { return db.exec(sql); },
            [&db, beforeVersion](const std::string& sql) -> std::optional<std::int64_t> {
                if (beforeVersion && sql == FileVersionSql())
                    beforeVersion();
                if (!db.dm.OpenQuery(db.query, sql) || db.query.IsEmpty())
                    return std::nullopt;
                return db.query.Fields().front()->AsInteger();
            }};
}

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

// A goods-info reply applied as the main window applies it: each item's
// statement, then the figures of the items' masters, in one transaction.
// The number of figures rows the reply wrote.
int applyGoodsInfo(FiguresCatalogue& db, ListFigures& figures, const std::string& reply)
{
    ScopedTransaction transaction(db.dm.conOrdaloData);
    std::vector<std::string> goodsCodes;
    GoodsInfoReply items(reply);
    while (const std::optional<TGoods_List> item = items.next())
        if (const std::optional<std::string> sql = GoodsInfoSql(*item)) {
            db.exec(*sql);
            goodsCodes.push_back(item->Goods_CD);
        }
    figures.RefreshGoods(figuresDatabase(db), goodsCodes);
    const std::string written = db.rows(" Select changes() as n ", {"n"});
    EXPECT_TRUE(transaction.commit());
    return std::stoi(written);
}

// An offer that counts at the moment of kMoments[1], with no special price:
// its conditions in a statement on Goods_Info as l.
const std::string kCountedOffer =
    " ((l.Last_Price > 0 And l.Goods_Cnt > 0) Or l.Object_Stock_YN = 'Y') And l.Mono_Chk = 'N' ";
// How many offers of l's master count.
const std::string kCountedOffersOfMaster =
    " (Select count(*) From Goods_Info as m Where m.Goods_Master_CD = l.Goods_Master_CD And ((m.Last_Price > 0 And "
    "m.Goods_Cnt > 0) Or m.Object_Stock_YN = 'Y') And m.Mono_Chk = 'N') ";

// A goods-info reply brings the figures of its own masters up to date and
// leaves every other master's row as it was: after replies that change a
// price, a stock (the last that counted, the first that counts), a special
// price, and nothing, every list that reads the figures shows what the
// offers give, and a reply that changes no value writes no figures.
TEST(ListFigures, GoodsInfoRepliesBringTheirOwnMastersUpToDate)
{
    FiguresCatalogue db;
    const std::string moment = kMoments[1];
    ListFigures figures;
    ASSERT_TRUE(figures.Prepare(figuresDatabase(db), moment));
    struct Reply {
        const char* name;
        // Picks the offers the reply names: Goods_CD, then the reply's sales
        // type, price, stock and status for each.
        std::string items;
        bool figuresChange;
    };
    const Reply replies[] = {
        {"a lower price",
         " Select Goods_CD, '0' as t, 1 as p, Goods_Cnt as c, Goods_Status as s From Goods_Info as l Where "
             + kCountedOffer
             + " And l.Last_Price > 1 And Goods_CD Not In (Select Goods_CD From Spc_Goods_Info) Order By Goods_CD "
               "Limit 1 ",
         true},
        {"the last stock of a product runs out",
         " Select Goods_CD, '0' as t, Last_Price as p, 0 as c, Goods_Status as s From Goods_Info as l Where "
             + kCountedOffer + " And l.Object_Stock_YN = 'N' And " + kCountedOffersOfMaster
             + " = 1 Order By Goods_CD Limit 1 ",
         true},
        {"stock for a product without a counted offer",
         " Select Goods_CD, '0' as t, Last_Price as p, 5 as c, Goods_Status as s From Goods_Info as l Where "
         "l.Last_Price > 0 And l.Goods_Cnt = 0 And l.Object_Stock_YN = 'N' And l.Mono_Chk = 'N' And "
             + kCountedOffersOfMaster + " = 0 Order By Goods_CD Limit 1 ",
         true},
        {"a lower special price",
         " Select l.Goods_CD, '1' as t, 1 as p, '' as c, '' as s From Goods_Info as l Join Spc_Goods_Info as n On "
         "l.Goods_CD = n.Goods_CD Where "
             + kCountedOffer + " And n.Goods_Sales_Type = '1' And " + SaleWindowSql(moment).substr(7)
             + " And l.Goods_Master_CD In (Select a.Goods_Master_CD From temp.List_Figures as f Join Goods_Master as "
               "a On a.rowid = f.Master_Row Where f.Price_L > 1) Order By l.Goods_CD Limit 1 ",
         true},
        {"the values every offer of two products has",
         " Select Goods_CD, '0' as t, Last_Price as p, Goods_Cnt as c, Goods_Status as s From Goods_Info as l Where "
         "Goods_Master_CD In (1014, 1015) And Last_Price Is Not Null And Goods_Cnt Is Not Null Order By Goods_CD ",
         false},
    };
    const std::vector<std::pair<std::string, GoodsListFilters>> filters = everyKindOfFilter();
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.name);
        ASSERT_TRUE(db.dm.OpenQuery(db.query, reply.items));
        ASSERT_FALSE(db.query.IsEmpty()) << "the fixture has no such offer";
        std::string text, codes;
        for (db.query.First(); !db.query.Eof(); db.query.Next()) {
            const auto value = [&](const char* field) { return db.query.FieldByName(field).AsString(); };
            text += "<GOODS_CD>" + value("Goods_CD") + "</GOODS_CD><GOODS_SALES_TYPE>" + value("t")
                + "</GOODS_SALES_TYPE><LAST_PRICE>" + value("p") + "</LAST_PRICE><GOODS_CNT>" + value("c")
                + "</GOODS_CNT><GOODS_STATUS>" + value("s") + "</GOODS_STATUS></GOODS_INFO>";
            codes += (codes.empty() ? "" : ", ") + value("Goods_CD");
        }
        // The figures rows of the reply's products, and of all the others.
        const std::string own = " Master_Row In (Select rowid From Goods_Master Where Goods_Master_CD In (Select "
                                "Goods_Master_CD From Goods_Info Where Goods_CD In ("
            + codes + "))) ";
        const auto rowsWhere = [&](const std::string& which) {
            return db.table(" Select * From temp.List_Figures Where " + which + " Order By Name_Rank ");
        };
        const std::string ownBefore = rowsWhere(own), othersBefore = rowsWhere(" Not " + own);

        const int written = applyGoodsInfo(db, figures, text);

        EXPECT_EQ(figures.At(), moment);
        EXPECT_EQ(rowsWhere(" Not " + own), othersBefore);
        EXPECT_EQ(rowsWhere(own) != ownBefore, reply.figuresChange);
        EXPECT_EQ(written > 0, reply.figuresChange);
        for (const auto& [name, list] : filters) {
            SCOPED_TRACE(name);
            EXPECT_EQ(db.table(*GoodsListSql(list, moment)), db.table(*ListFromOffersSql(list, moment)));
        }
        // As the next list does: the figures hold, and from the second reply
        // on the lists read them through their index.
        ASSERT_TRUE(figures.Prepare(figuresDatabase(db), moment));
    }
}

// Another program's change to the file outdates the figures, also one that
// it commits just as they are being computed: the next list shows what the
// offers give.
TEST(ListFigures, AnotherProgramsChangeOutdatesTheFigures)
{
    FiguresCatalogue db;
    const std::string moment = kMoments[1];
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.file().c_str(), &other), SQLITE_OK);
    int price = 0;
    const auto otherLowersAPrice = [&] {
        const std::string sql = " Update Goods_Info Set Last_Price = " + std::to_string(++price)
            + " Where Goods_CD = (Select Goods_CD From Goods_Info as l Where " + kCountedOffer
            + " And Goods_CD Not In (Select Goods_CD From Spc_Goods_Info) Order By Goods_CD Limit 1) ";
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    };
    GoodsListFilters tab1;
    tab1.tabKey = "1";
    tab1.categoryText = "전체상품";
    struct Case {
        const char* name;
        bool whileComputed;
    };
    for (const Case c :
         {Case{"a change between two lists", false}, Case{"a change as the figures are computed", true}}) {
        SCOPED_TRACE(c.name);
        ListFigures figures;
        bool armed = c.whileComputed;
        ASSERT_TRUE(figures.Prepare(figuresDatabase(db,
                                                    [&] {
                                                        if (std::exchange(armed, false))
                                                            otherLowersAPrice();
                                                    }),
                                    moment));
        if (!c.whileComputed)
            otherLowersAPrice();
        ASSERT_TRUE(figures.Prepare(figuresDatabase(db), moment));
        EXPECT_EQ(db.table(*GoodsListSql(tab1, moment)), db.table(*ListFromOffersSql(tab1, moment)));
    }
    EXPECT_EQ(price, 2);
    sqlite3_close(other);
}

// The goods codes of a reply go into the figures' statement only as decimal
// numbers that a goods code holds; with any other code there is no statement,
// and the figures, which can then no longer be kept up to date, are forgotten.
TEST(ListFigures, GoodsCodesGoInOnlyAsNumbers)
{
    FiguresCatalogue db;
    for (const std::string& bad :
         {std::string(""), std::string("2000000001 Or 1 = 1"), std::string("0x10"), std::string("2000000001.5"),
          std::string("9007199254740993"), std::string("1); Drop Table Goods_Info; --")}) {
        SCOPED_TRACE(bad);
        const std::vector<std::string> codes = {"2000000001", bad};
        EXPECT_EQ(ListFiguresOfGoodsSql(kMoments[0], codes), std::nullopt);
        ListFigures figures;
        ASSERT_TRUE(figures.Prepare(figuresDatabase(db), kMoments[0]));
        figures.RefreshGoods(figuresDatabase(db), codes);
        EXPECT_EQ(figures.At(), std::nullopt);
    }
    EXPECT_EQ(ListFiguresOfGoodsSql(kMoments[0], std::vector<std::string>{}), std::nullopt);
}

} // namespace
} // namespace ordalo::test
