/*
 * Tests the SQL builders of the cart panels on the LocalCatalogue fixture. They cover the supplier
 * summary and total, each supplier's lines and their sorting, supplier and line ticks, the
 * statements that store an accepted add, and the delete statements. Builders that take a code
 * return no statement when the code is not a plain number. CartLinesSql is the exception: it still
 * gives a statement, but one that returns no line.
 */
#include "ordering/CartAmounts.h"
#include "ordering/CartDeleteStatements.h"
#include "ordering/CartStatements.h"
#include "ordering/LocalCatalogue.h"
#include "ordering/TitleSort.h"

#include <gtest/gtest.h>

#include <limits>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

// Joins every field of a line with slashes, so a whole line compares as one string.
const std::string kLineColumns =
    "USER_CART_SEQ || '/' || GOODS_CD || '/' || LAST_PRICE || '/' || ORDER_QTY || '/' || "
    "BUY_PRICE || '/' || SELLER_CD || '/' || SELLER_NM || '/' || Goods_NM || '/' || "
    "GOODS_UNIT || '/' || MAFC_NM || '/' || USE_YN || '/' || SELLER_TOTAL || '/' || Cart_Chk";

std::string line(LocalCatalogue& db, const std::string& seq)
{
    return db.rows(" Select " + kLineColumns + " as L From Cart Where USER_CART_SEQ = " + seq, {"L"});
}

// Per supplier its total, its delivery minimum and whether it may be ordered:
// exactly at the minimum, one won below it, without a minimum, and one code
// under two names.
TEST(CartPanels, SummaryTotalsAndOrderPossibleMark)
{
    LocalCatalogue db;
    ASSERT_TRUE(db.dm.OpenQuery(db.query, CartSummarySql()));
    std::string rows;
    for (db.query.First(); !db.query.Eof(); db.query.Next()) {
        const auto field = [&](const char* name) { return db.query.FieldByName(name).AsString(); };
        rows += field("Seller_CD") + "/" + field("Seller_NM") + "/" + field("Price_T") + "/" + field("Price_S") + "/"
            + field("sCheck") + "/" + field("Phone") + "/"
            + OrderPossibleText(db.query.FieldByName("Price_T").AsFloat(), db.query.FieldByName("Price_S").AsFloat())
            + "\n";
    }
    // Supplier 72 is one won under its minimum of 5000, so it cannot order. Supplier 76 has no
    // minimum, so it can. Supplier 73 appears once per name, and each row is judged on its own
    // total: 100 against 1000 fails, 1900 passes.
    EXPECT_EQ(rows,
              "72/그룹약품/4999/5000/1/02-222/불가\n"
              "76/새도매/100//0//가능\n"
              "71/서울약품/3000/3000/0/02-111/가능\n"
              "73/지역약품/100/1000//031-333/불가\n"
              "73/지역약품(구)/1900/1000//031-333/가능\n");
    // The total is 4999 + 100 + 3000 + 100 + 1900 = 10099, with both names of 73 counted.
    EXPECT_EQ(db.rows(CartTotalSql(), {"Price_T"}), "10099");

    ASSERT_TRUE(db.exec(" Delete From Cart "));
    EXPECT_EQ(db.rows(CartSummarySql(), {"Seller_CD"}), "");
    // With no line left the total comes back as no row at all, not as 0.
    EXPECT_EQ(db.rows(CartTotalSql(), {"Price_T"}), "");
}

TEST(CartPanels, LinesOfASupplierTicksAndSorting)
{
    LocalCatalogue db;
    const auto seqs = [&](const std::string& sql) { return db.rows(sql, {"USER_CART_SEQ"}); };
    EXPECT_EQ(seqs(CartLinesSql("73")), "4 5");
    // A bad supplier code still gives a statement that opens, but it matches no line.
    for (const char* bad : {"", "73 Or 1 = 1", "x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(seqs(CartLinesSql(bad)), "") << "opens, with no line";
        EXPECT_EQ(seqs(SortedCartSql(CartLinesSql(bad), "ORDER_QTY")), "");
    }
    EXPECT_EQ(CartSortKey(4), "ORDER_QTY");
    EXPECT_EQ(CartSortKey(5), "BUY_PRICE");
    EXPECT_EQ(CartSortKey(6), std::nullopt);
    // Mark 0 sorts in ascending order (3 before 2), and mark 1 sorts in descending order.
    EXPECT_EQ(seqs(SortedCartSql(CartLinesSql("72"), NextTitleSort(0, "BUY_PRICE").order)), "3 2");
    EXPECT_EQ(seqs(SortedCartSql(CartLinesSql("72"), NextTitleSort(1, "BUY_PRICE").order)), "2 3");

    // A supplier's tick turns and turns back; one without a tick row gets none.
    const auto tick = [&](const char* seller) {
        return db.rows(" Select sCheck From Seller_Chk Where Seller_CD = " + std::string(seller), {"sCheck"});
    };
    ASSERT_TRUE(db.exec(*SellerTickSql("71")));
    EXPECT_EQ(tick("71"), "1");
    ASSERT_TRUE(db.exec(*SellerTickSql("71")));
    EXPECT_EQ(tick("71"), "0");
    ASSERT_TRUE(db.exec(*SellerTickSql("73")));
    // Supplier 73 has no Seller_Chk row, and the tick does not create one.
    EXPECT_EQ(tick("73"), "");

    ASSERT_TRUE(db.exec(*CartLineTickSql("1000000202")));
    // The goods code ticks only its own line, 3.
    EXPECT_EQ(db.rows(" Select USER_CART_SEQ From Cart Where Cart_Chk = 1 ", {"USER_CART_SEQ"}), "3");

    EXPECT_EQ(db.rows(*CartLineGoodsSql("1000001301"), {"Goods_Master_CD", "Mono_Chk"}), "13/Y");
    for (const char* bad : {"", "1 Or 1 = 1"}) {
        EXPECT_EQ(SellerTickSql(bad), std::nullopt);
        EXPECT_EQ(CartLineTickSql(bad), std::nullopt);
        EXPECT_EQ(CartLineGoodsSql(bad), std::nullopt);
    }
}

// What an accepted add stores: a new line, or the new quantity of the line
// already there, with amounts in 64 bits.
TEST(CartChanges, AcceptedAddStoresTheLine)
{
    LocalCatalogue db;
    EXPECT_EQ(db.rows(*CartLineLookupSql("1000000101", "71"), {"USER_CART_SEQ"}), "1");
    EXPECT_EQ(db.rows(*CartLineLookupSql("1000000101", "72"), {"USER_CART_SEQ"}), "");
    EXPECT_EQ(db.rows(*GoodsMasterSql("5"), {"Goods_NM", "Goods_Unit", "Mafc_NM"}), "e유아로션/1EA/아이");

    AddedCartLine added{"7", "1000000501", "71", "서울약품", "e유아로션", "10'S", "O'Neil", 2'000'000'000, 3};
    ASSERT_TRUE(db.exec(*AddedCartLineSql(added)));
    // The amount 2,000,000,000 × 3 = 6,000,000,000 is stored whole, and the quotes in the unit and
    // maker are kept. The new line starts unchecked with a supplier total of 0.
    EXPECT_EQ(line(db, "7"), "7/1000000501/2000000000/3/6000000000/71/서울약품/e유아로션/10'S/O'Neil/Y/0/0");

    ASSERT_TRUE(db.exec(*ChangedCartLineSql("1000000101", "71", 1200, 2)));
    // BUY_PRICE becomes 1200 × 2 = 2400 while LAST_PRICE stays 1000. A negative quantity is stored
    // as given, giving -2400.
    EXPECT_EQ(line(db, "1"), "1/1000000101/1000/2/2400/71/서울약품/a처방약/100T/한미/Y/3000/0");
    ASSERT_TRUE(db.exec(*ChangedCartLineSql("1000000101", "71", 1200, -2)));
    EXPECT_EQ(line(db, "1"), "1/1000000101/1000/-2/-2400/71/서울약품/a처방약/100T/한미/Y/3000/0");

    const auto with = [&](auto change) {
        AddedCartLine copy = added;
        change(copy);
        return AddedCartLineSql(copy);
    };
    EXPECT_EQ(with([](auto& l) { l.userCartSeq = ""; }), std::nullopt);
    EXPECT_EQ(with([](auto& l) { l.userCartSeq = "8); Delete From Cart; --"; }), std::nullopt);
    EXPECT_EQ(with([](auto& l) { l.goodsCd = "x"; }), std::nullopt);
    EXPECT_EQ(with([](auto& l) { l.sellerCd = ""; }), std::nullopt);
    // The smallest 64-bit quantity is refused.
    EXPECT_EQ(with([](auto& l) { l.quantity = std::numeric_limits<std::int64_t>::min(); }), std::nullopt);
    EXPECT_EQ(ChangedCartLineSql("1000000101", "71 Or 1 = 1", 1, 1), std::nullopt);
    EXPECT_EQ(CartLineLookupSql("", "71"), std::nullopt);
    EXPECT_EQ(GoodsMasterSql("5 Or 1 = 1"), std::nullopt);
}

TEST(CartDeletes, StatementsTakeTheTickedOrTheCurrentLines)
{
    struct Case {
        const char* name;
        std::string select; // the lines whose numbers go to the mall
        const char* selected;
        std::string remove;    // the local delete
        const char* remaining; // line numbers left in the cart
    };
    const Case cases[] = {
        {"ticked lines of every supplier, one at a time", TickedCartLinesSql(), "1 3", *CartLineDeleteSql("3"),
         "1 2 4 5 6"},
        {"the ticked suppliers' carts", TickedSellersCartLinesSql(), "2 3", TickedSellersCartDeleteSql(), "1 4 5 6"},
        {"one supplier's cart under both its names", *SellerCartLinesSql("73"), "4 5", *SellerCartDeleteSql("73"),
         "1 2 3 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalCatalogue db;
        ASSERT_TRUE(db.exec(" Update Cart Set Cart_Chk = 1 Where USER_CART_SEQ In (1, 3) "));
        EXPECT_EQ(db.rows(c.select + " Order By User_Cart_Seq ", {"User_Cart_Seq"}), c.selected);
        ASSERT_TRUE(db.exec(c.remove));
        EXPECT_EQ(db.rows(" Select USER_CART_SEQ From Cart Order By USER_CART_SEQ ", {"USER_CART_SEQ"}), c.remaining);
    }
    for (const char* bad : {"", "3 Or 1 = 1", "1;"}) {
        EXPECT_EQ(CartLineDeleteSql(bad), std::nullopt);
        EXPECT_EQ(SellerCartLinesSql(bad), std::nullopt);
        EXPECT_EQ(SellerCartDeleteSql(bad), std::nullopt);
    }
}

} // namespace
} // namespace ordalo::test
