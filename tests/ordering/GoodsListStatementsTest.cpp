/*
 * Tests the goods list builders. GoodsListSql and ListFromOffersSql turn a tab's filters and a
 * 14-digit moment into a statement. The first reads figures that computeFigures must already have
 * stored for that moment; the second computes them from the offers. Both must list the same
 * masters. Further cases cover the search length limits, the price and sale columns, title sorting
 * through SortedListSql, the PruneSql statements and the row colour chosen by group name.
 */
#include "ordering/GoodsListStatements.h"
#include "ordering/ListRowColour.h"
#include "ordering/LocalCatalogue.h"
#include "ordering/TitleSort.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

const std::string kStamp = "20240615120000";
// This is tab 1 with nothing chosen. Master 11 is never listed, and master 13 appears only in the
// hub list.
const std::string kEveryMaster = "1 2 3 4 5 6 7 8 9 10 12";

std::string masters(LocalCatalogue& db, const std::string& sql)
{
    return db.rows(sql, {"Goods_Master_CD"});
}

// The figures the lists read, computed for the moment `stamp`, with their
// index.
void computeFigures(LocalCatalogue& db, const std::string& stamp)
{
    // Each statement must succeed, and the group index is built only after the figures it indexes.
    for (const std::string& sql : ListFiguresSql(stamp))
        ASSERT_TRUE(db.exec(sql)) << sql;
    ASSERT_TRUE(db.exec(ListFiguresGroupIndexSql()));
}

// The filters of a tab with nothing chosen.
GoodsListFilters tab(const char* key)
{
    // Both texts mean "nothing chosen". Any other supplier text needs a numeric supplier code, or
    // no statement is built.
    GoodsListFilters filters;
    filters.tabKey = key;
    filters.categoryText = "전체상품";
    filters.sellerText = "전체공급업체";
    return filters;
}

TEST(GoodsList, FilterPiecesNarrowTheListOfEachTab)
{
    struct Case {
        const char* name;
        GoodsListFilters filters;
        const char* expected; // product masters in list order; nullptr: no statement
    };
    // Takes the filters by value and returns the changed copy, so each case starts from its own
    // tab.
    const auto with = [](GoodsListFilters filters, auto change) {
        change(filters);
        return filters;
    };
    // Group 9 is out of range and lists everything. On tab 4, group 0 also lists masters 9 and 10,
    // which no group of that tab takes. A category code replaces any group. Quoted category codes
    // and search texts match nothing rather than widening the list. A percent sign stays a LIKE
    // wildcard. Blank text and an unknown find mode apply no search. An unknown tab, or a supplier
    // without a plain numeric code, gives no statement.
    const Case cases[] = {
        {"tab 1, every group, names in any letter case", tab("1"), kEveryMaster.c_str()},
        {"tab 1 group 1", with(tab("1"), [](auto& f) { f.groupIndex = 1; }), "1"},
        {"tab 1 group 2", with(tab("1"), [](auto& f) { f.groupIndex = 2; }), "2 12"},
        {"tab 1 group 3", with(tab("1"), [](auto& f) { f.groupIndex = 3; }), "3"},
        {"tab 1 group 4", with(tab("1"), [](auto& f) { f.groupIndex = 4; }), "4"},
        {"tab 1 group 5", with(tab("1"), [](auto& f) { f.groupIndex = 5; }), "5"},
        {"tab 1 group 6", with(tab("1"), [](auto& f) { f.groupIndex = 6; }), "6"},
        {"tab 1 group 7", with(tab("1"), [](auto& f) { f.groupIndex = 7; }), "7"},
        {"tab 1 group 8", with(tab("1"), [](auto& f) { f.groupIndex = 8; }), "8"},
        {"tab 1 group out of range", with(tab("1"), [](auto& f) { f.groupIndex = 9; }), kEveryMaster.c_str()},
        {"tab 2", tab("2"), "1"},
        {"tab 3", tab("3"), "2 12"},
        {"tab 4 group 0, unknown prefixes too", tab("4"), "3 4 5 6 7 8 9 10"},
        {"tab 4 group 1", with(tab("4"), [](auto& f) { f.groupIndex = 1; }), "3"},
        {"tab 4 group 2", with(tab("4"), [](auto& f) { f.groupIndex = 2; }), "4"},
        {"tab 4 group 3", with(tab("4"), [](auto& f) { f.groupIndex = 3; }), "5"},
        {"tab 4 group 4", with(tab("4"), [](auto& f) { f.groupIndex = 4; }), "6"},
        {"tab 4 group 5", with(tab("4"), [](auto& f) { f.groupIndex = 5; }), "7"},
        {"tab 4 group 6", with(tab("4"), [](auto& f) { f.groupIndex = 6; }), "8"},
        {"a category replaces the tab's group",
         with(tab("2"), [](auto& f) { f.categoryText = "소화제", f.categoryCd = "OTC001"; }), "2"},
        {"a category replaces the group box's",
         with(tab("1"), [](auto& f) { f.groupIndex = 1, f.categoryText = "소화제", f.categoryCd = "OTC001"; }), "2"},
        {"a category code with a quote",
         with(tab("1"), [](auto& f) { f.categoryText = "x", f.categoryCd = "OTC001' Or 'a' = 'a"; }), ""},
        {"supplier", with(tab("1"), [](auto& f) { f.sellerText = "지역약품", f.sellerCd = "73"; }), "1 4"},
        {"supplier on tab 3", with(tab("3"), [](auto& f) { f.sellerText = "그룹약품", f.sellerCd = "72"; }), "2"},
        {"a supplier named without its code", with(tab("1"), [](auto& f) { f.sellerText = "지역약품"; }), nullptr},
        {"a supplier code that is not a number",
         with(tab("1"), [](auto& f) { f.sellerText = "지역약품", f.sellerCd = "73 Or 1 = 1"; }), nullptr},
        {"special prices current now", with(tab("1"), [](auto& f) { f.priceIndex = 1; }), "1 3"},
        {"time sales current now", with(tab("1"), [](auto& f) { f.priceIndex = 2; }), "2"},
        {"name with a double quote", with(tab("1"), [](auto& f) { f.searchText = " \"C\" "; }), "3"},
        {"maker with a quote, any case", with(tab("1"), [](auto& f) { f.findIndex = 1, f.searchText = "o'neil"; }),
         "3"},
        {"maker search", with(tab("1"), [](auto& f) { f.findIndex = 1, f.searchText = "종근당"; }), "2 12"},
        {"a maker is not a name", with(tab("1"), [](auto& f) { f.searchText = "종근당"; }), ""},
        {"percent sign stays a wildcard", with(tab("1"), [](auto& f) { f.searchText = "100%"; }), "4"},
        {"a lone percent sign finds everything", with(tab("1"), [](auto& f) { f.searchText = "%"; }),
         kEveryMaster.c_str()},
        {"a quote cannot widen the search",
         with(tab("1"), [](auto& f) { f.searchText = "' Or 1 = 1 Or Goods_NM Like '"; }), ""},
        {"blank search", with(tab("1"), [](auto& f) { f.searchText = " \t "; }), kEveryMaster.c_str()},
        {"unknown find mode", with(tab("1"), [](auto& f) { f.findIndex = 2, f.searchText = "zzz"; }),
         kEveryMaster.c_str()},
        {"search within a group", with(tab("1"), [](auto& f) { f.groupIndex = 2, f.searchText = "l"; }), "12"},
        {"no such tab", tab("5"), nullptr},
    };
    LocalCatalogue db;
    computeFigures(db, kStamp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both builders accept and refuse the same filters, and both list the same masters.
        const std::optional<std::string> sql = GoodsListSql(c.filters, kStamp);
        const std::optional<std::string> fromOffers = ListFromOffersSql(c.filters, kStamp);
        ASSERT_EQ(sql.has_value(), c.expected != nullptr);
        ASSERT_EQ(fromOffers.has_value(), c.expected != nullptr);
        if (sql) {
            EXPECT_EQ(masters(db, *sql), c.expected);
            EXPECT_EQ(masters(db, *fromOffers), c.expected);
        }
    }
    // A blank search builds the very statement of no search, so the list is
    // not opened again.
    EXPECT_EQ(GoodsListSql(with(tab("1"), [](auto& f) { f.searchText = "  "; }), kStamp),
              GoodsListSql(tab("1"), kStamp));
}

// The search edits hold at most kMaxSearchChars characters: a full edit of
// the widest characters still runs, and the byte limit is the database's
// own, one byte more being refused.
TEST(GoodsList, SearchTextsUpToTheEditsLengthRun)
{
    // Builds kMaxSearchChars Hangul syllables. Each takes more than one byte, so the byte length
    // is checked at the end.
    std::string syllables;
    for (int i = 0; i < kMaxSearchChars; ++i)
        syllables += "약";
    const struct {
        const char* name;
        std::string search;
        const char* expected;
    } cases[] = {
        {"a full edit of Hangul", syllables, ""},
        {"the longest text in bytes", std::string(kMaxSearchBytes, 'x'), ""},
        {"blanks around the longest text", "  " + std::string(kMaxSearchBytes, 'x') + "  ", ""},
        {"one byte more", std::string(kMaxSearchBytes + 1, 'x'), "failed"},
    };
    LocalCatalogue db;
    computeFigures(db, kStamp);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GoodsListFilters filters = tab("1");
        filters.searchText = c.search;
        EXPECT_EQ(masters(db, GoodsListSql(filters, kStamp).value()), c.expected);
    }
    // A full edit of Hangul stays within the byte limit.
    EXPECT_LE(syllables.size(), kMaxSearchBytes);
}

// The lowest current price, the group name and the sale kind of each product:
// a special price counts from its first second to its last, no longer.
TEST(GoodsList, RowsCarryTheLowestCurrentPriceAndTheSaleKind)
{
    LocalCatalogue db;
    computeFigures(db, kStamp);
    const auto list = [&](int priceIndex) {
        GoodsListFilters filters = tab("1");
        filters.priceIndex = priceIndex;
        return db.rows(*GoodsListSql(filters, kStamp),
                       {"Goods_Master_CD", "Price_L", "SaleType", "SCnt", "CtgName", "CTG_Sub"});
    };
    // Each row holds the master, its lowest current price, sale kind, SCnt, group name and
    // category. Master 12 shows a price of 0, master 9 has no group name, and masters 4 to 10 have
    // no category.
    EXPECT_EQ(list(0),
              "1/600/특가/6/처방/해열제 2/450/타임세일/0/일반/소화제 3/280/특가/0/건강식품/비타민 "
              "4/1900/일반/0/의료기/ 5/400/일반/0/화장유아/ 6/400/일반/0/화장품/ 7/400/일반/0/잡화/ "
              "8/400/일반/0/소모품/ 9/400/일반/0// 10/400/일반/0/골프/ 12/0/일반/0/일반/");
    // With only special prices, master 1 shows 800 and SCnt 1 instead of 600 and 6, so these
    // columns are computed over the offers the filter keeps.
    EXPECT_EQ(list(1), "1/800/특가/1/처방/해열제 3/280/특가/0/건강식품/비타민");

    // The hub list takes every special price above 0, whatever its window.
    EXPECT_EQ(db.rows(SortedListSql(HubListSql(), "Goods_NM"), {"Goods_Master_CD", "Price_L", "SaleType"}),
              "1/700/특가 13/900/특가");
}

TEST(GoodsList, TitleSortKeepsTheStatementOfItsOwnTab)
{
    const struct {
        int markBefore;
        TitleSort after;
    } cycle[] = {{0, {1, "Price_L"}}, {1, {2, "Price_L Desc "}}, {2, {1, "Price_L"}}};
    for (const auto& step : cycle) {
        const TitleSort sort = NextTitleSort(step.markBefore, "Price_L");
        EXPECT_EQ(sort.mark, step.after.mark);
        EXPECT_EQ(sort.order, step.after.order);
    }

    LocalCatalogue db;
    computeFigures(db, kStamp);
    const std::string tab3 = *GoodsListSql(tab("3"), kStamp);
    const std::string tab4 = *GoodsListSql(tab("4"), kStamp);
    EXPECT_EQ(masters(db, SortedListSql(tab3, "Price_L Desc ")), "2 12");
    // The sort replaces the closing order of the tab's own statement, so tab 4 still lists its
    // eight masters.
    EXPECT_EQ(masters(db, SortedListSql(tab4, "2")), "9 3 10 8 4 7 5 6");
    EXPECT_EQ(masters(db, SortedListSql(tab3, "Price_L")), "12 2");
    EXPECT_EQ(masters(db, SortedListSql(HubListSql(), "Price_L Desc ")), "13 1");

    // Only the closing order is replaced, not a search text that holds it.
    GoodsListFilters search = tab("1");
    search.searchText = "x Order By Goods_NM y";
    const std::string sorted = SortedListSql(*GoodsListSql(search, kStamp), "Mafc_NM");
    EXPECT_NE(sorted.find("'%x Order By Goods_NM y%'"), std::string::npos);
    // Every order ends with the master code and rowid, so ties come out the same way each time.
    EXPECT_TRUE(sorted.ends_with(" Order By Mafc_NM, a.Goods_Master_CD, a.rowid"));
    // The search text itself matches nothing.
    EXPECT_EQ(masters(db, sorted), "");
}

TEST(GoodsList, PruningDropsWhatThePharmacyMayNotSee)
{
    struct Case {
        const char* group;
        const char* area;
        const char* offers;   // offers left of the suppliers of types 10 and 30
        const char* timeSale; // time-sale rows left
    };
    // A group name with a quote and no area drops every offer of these suppliers. With no group,
    // all six offers and the one time-sale row stay. Each case that gives a group removes the
    // time-sale row.
    const Case cases[] = {
        {"G1", "07", "1000000103 1000000202 1000000402", "0"},
        {"G1", "012", "1000000202 1000000502", "0"},
        {"G'1", "", "", "0"},
        {"", "07", "1000000102 1000000103 1000000202 1000000402 1000000502 1000001302", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.area);
        LocalCatalogue db;
        for (const std::string& sql : PruneSql(c.group, c.area))
            EXPECT_TRUE(db.exec(sql)) << sql;
        EXPECT_EQ(db.rows(" Select Goods_CD From Goods_Info Where Seller_CD In (72, 73, 74) Order By Goods_CD ",
                          {"Goods_CD"}),
                  c.offers);
        EXPECT_EQ(db.rows(" Select count(*) as n From Spc_Goods_Info Where Goods_Sales_Type = '2' ", {"n"}),
                  c.timeSale);
    }
}

TEST(GoodsList, RowColourFollowsTheTrimmedGroupName)
{
    // Names are trimmed first. A name with no colour of its own, and the empty name, get 16777215,
    // the same value as 처방.
    const struct {
        const char* name;
        unsigned colour;
    } cases[] = {
        {"처방", 16777215}, {" 일반\t", 15200757},  {"건강식품", 16119275}, {"의료기", 15332841},
        {"골프", 16777215}, {"화장유아", 16777215}, {"", 16777215},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListRowColour(c.name), c.colour) << c.name;
}

} // namespace
} // namespace ordalo::test
