/*
 * Runs the offer, hub-offer, sale-label and preselection statements over LocalCatalogue and
 * compares the rows they return. It also checks the pure text helpers: the sale-kind label, the
 * sale-period text and the tag-stripped delivery message.
 */
#include "ordering/LocalCatalogue.h"
#include "ordering/OfferDetails.h"
#include "ordering/OfferStatements.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// Sale windows in the fixture start or end exactly at this moment or one second away from it. The
// cases therefore pin both window ends as inclusive and show that a window starting a second later
// does not count.
const std::string kStamp = "20240615120000";

TEST(OfferPanel, OffersOfAProductCheapestFirst)
{
    struct Case {
        const char* name;
        std::optional<std::string> sql;
        const char* expected; // Goods_CD/lPrice/PrType, cheapest first
    };
    // OfferSql takes the product master code, the moment and the user group. A group holding a
    // quote returns the same rows as an unknown group, so it is matched as a value. Sold out wins
    // over any special price, and hub goods appear only through HubOfferSql, whatever their sale
    // window.
    const Case cases[] = {
        {"a group-bound supplier's goods outside the group are left out; the special price from its first second",
         OfferSql("1", kStamp, "G1"), "1000000103/600/일반 1000000101/800/특가"},
        {"a time sale to its last second; group-bound goods listed for the group", OfferSql("2", kStamp, "G1"),
         "1000000201/450/타임세일 1000000202/550/일반"},
        {"the same for another group", OfferSql("2", kStamp, "G2"), "1000000201/450/타임세일"},
        {"a group with a quote", OfferSql("2", kStamp, "G1' Or 'a' = 'a"), "1000000201/450/타임세일"},
        {"sold out whatever its special price", OfferSql("3", kStamp, "G1"), "1000000302/280/품절 1000000301/300/일반"},
        {"a special price from a second later does not count yet", OfferSql("4", kStamp, "G1"),
         "1000000402/1900/일반 1000000401/2000/일반"},
        {"a price without stock", OfferSql("11", kStamp, "G1"), ""},
        {"kept in stock by order", OfferSql("12", kStamp, "G1"), "1000001201/0/일반"},
        {"hub goods stay off the catalogue tabs", OfferSql("13", kStamp, "G1"), ""},
        {"hub: every marked offer; a special price of 0 gives the price", HubOfferSql("13"),
         "1000001301/900/일반 1000001302/950/특가"},
        {"hub: a special price whatever its window", HubOfferSql("1"), "1000000102/700/특가"},
    };
    LocalCatalogue db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A nullopt here would mean a valid product code was refused; asserting stops the case
        // before *c.sql is dereferenced.
        ASSERT_TRUE(c.sql);
        EXPECT_EQ(db.rows(*c.sql, {"Goods_CD", "lPrice", "PrType"}), c.expected);
    }
    // Empty text, trailing SQL, a stray parenthesis and a lone minus make all three builders
    // refuse rather than build a statement.
    for (const char* bad : {"", "1 Or 1 = 1", "1)", "-"}) {
        EXPECT_EQ(OfferSql(bad, kStamp, "G1"), std::nullopt) << bad;
        EXPECT_EQ(HubOfferSql(bad), std::nullopt) << bad;
        EXPECT_EQ(SaleLabelSql(bad), std::nullopt) << bad;
    }
}

TEST(OfferPanel, PreselectionAndSaleLabels)
{
    LocalCatalogue db;
    // Over the fixture, the preselected supplier list holds only supplier 72.
    EXPECT_EQ(db.rows(TickedSellersSql(), {"Seller_CD"}), "72");

    // The labels show a special price whose window has ended.
    EXPECT_EQ(db.rows(*SaleLabelSql("1000000102"), {"Goods_Sales_Type", "SPC_SALE_START_DT", "SPC_SALE_END_DT"}),
              "1/20240601000000/20240615115959");
    // Only "1" maps to the special-price label; "2" and the empty kind both get the time-sale
    // label.
    EXPECT_EQ(SaleKindText("1"), "특가");
    EXPECT_EQ(SaleKindText("2"), "타임세일");
    EXPECT_EQ(SaleKindText(""), "타임세일");
}

// Fields are cut from fixed positions of a fourteen-digit stamp. "20240615123" gives month 06, day
// 15, hour 12, minute "3" and an empty second. Missing fields stay empty and extra trailing digits
// are dropped.
TEST(OfferPanel, SalePeriodText)
{
    const struct {
        const char* start;
        const char* end;
        const char* text;
    } cases[] = {
        {"20240601000000", "20240615115959", "06-01 00:00:00~06-15 11:59:59"},
        {"20240615123", "2024", "06-15 12:3:~- ::"},
        {"", "202406151200005", "- ::~06-15 12:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SalePeriodText(c.start, c.end), c.text) << c.start << "~" << c.end;
}

// The text between tags stays and only the ends are trimmed, so the inner CRLF survives. In
// "<<b>>" the first < through the first > is one tag, which leaves a single >. A lone <, and text
// with a > before its first <, come back unchanged.
TEST(OfferPanel, DeliveryMessageLosesItsTags)
{
    const struct {
        const char* info;
        const char* text;
    } cases[] = {
        {"<b>오늘</b> 배송", "오늘 배송"},
        {"  주 2회 배송\r\n", "주 2회 배송"},
        {"첫 줄\r\n<i><b>둘째</b></i> 줄", "첫 줄\r\n둘째 줄"},
        {"3 < 5 이상", "3 < 5 이상"},
        {"a > b <b>c</b>", "a > b <b>c</b>"},
        {"<<b>>굵게", ">굵게"},
        {"<br>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeliveryMessageText(c.info), c.text) << c.info;
}

} // namespace
} // namespace ordalo::test
