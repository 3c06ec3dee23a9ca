/*
 * Tests the functions that turn records of a mall reply into SQL statements for the local
 * database: the cart line, the goods info by sales type, and the hub goods mark for one code or a
 * list. Each returns an optional statement, empty when a numeric field is not a plain decimal its
 * column can hold. The fixture builds a fresh SQLite file with five goods, run executes a
 * statement that exists, and cart reads stored cart rows back in insertion order. Each test checks
 * both sides: which inputs give no statement, and what the accepted statements leave in the
 * tables.
 */
#include "ordering/MallReplyStatements.h"
#include "ordering/SqliteFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

// A local database holding five offers (goods codes 1000000001 to
// 1000000005) and a special price for 1000000002.
class MallReplyStatements : public ::testing::Test {
protected:
    // Every test starts from this same seeded file, so the expected strings below can name
    // untouched rows by their seeded values.
    MallReplyStatements()
    {
        // Goods 1000000001 to 1000000005 all start as Last_Price 100, Goods_Cnt 10, status '00',
        // which reads back as "100/10/00" for any row a test leaves alone.
        for (int i = 1; i <= 5; ++i)
            db.exec(
                " Insert Into Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt) "
                "Values ("
                + std::to_string(1000000000 + i) + ", 77, 501, 100, '00', 10) ");
        // Only goods 1000000002 has a special price row; sales type "1" overwrites its 90 with 880
        // in GoodsInfoBySalesType.
        db.exec(
            " Insert Into Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) Values (1000000002, '1', 90) ");
    }

    // Runs the statement when there is one; false when there is none.
    bool run(const std::optional<std::string>& statement) { return statement && db.exec(*statement); }

    // Takes one select expression, usually several columns concatenated with ||, and joins its
    // value for each cart row with "|".
    std::string cart(const std::string& columns)
    {
        std::string joined;
        // Only the first column is read, so callers must fold everything they compare into a
        // single expression; rowid order keeps rows in insertion order.
        for (const auto& row : db.rows("Select " + columns + " From Cart Order By rowid"))
            joined += (joined.empty() ? "" : "|") + row[0];
        return joined;
    }

    // Declared before db because members are built in declaration order and db opens a file inside
    // this directory.
    TempDir dir;
    SqliteFile db{dir / "Ordalo.mdb"};
};

// A cart line for goods 1000000001 where only the line number, quantity and name vary; every other
// field is fixed so tests can set one member at a time.
TCart_Goods cartLine(const std::string& seq, const std::string& qty, const std::string& name)
{
    return {seq, "Y", "1000000001", qty, name, "10T", "통", "한빛제약", "1500", "501", "공급501", "3000", "4500"};
}

TEST_F(MallReplyStatements, CartLineWritesItsTextQuotedAndItsNumbersOnlyWhenDecimal)
{
    // The apostrophes in the second name and the SQL text in the third must come back unchanged,
    // as the first expectation shows.
    EXPECT_TRUE(run(CartListLineSql(cartLine("11", "2", "타이레놀정"))));
    EXPECT_TRUE(run(CartListLineSql(cartLine("12", "-1", "O'Neil's 정"))));
    EXPECT_TRUE(run(CartListLineSql(cartLine("13", "1", "x'); Delete From Goods_Info; --"))));
    EXPECT_EQ(cart("USER_CART_SEQ || '/' || ORDER_QTY || '/' || Goods_NM"),
              "11/2/타이레놀정|12/-1/O'Neil's 정|13/1/x'); Delete From Goods_Info; --");
    EXPECT_EQ(cart("USE_YN || GOODS_UNIT || MAFC_NM || LAST_PRICE || BUY_PRICE || SELLER_CD || SELLER_NM "
                   "|| SELLER_TOTAL || Cart_Chk"),
              "Y통한빛제약15003000501공급50145000|Y통한빛제약15003000501공급50145000|"
              "Y통한빛제약15003000501공급50145000");

    // Each of these strings, placed in any of the seven numeric members in turn, must give no
    // statement: empty, trailing letter, thousands separator, extra SQL, leading blank and
    // exponent.
    for (const std::string bad : {"", "1x", "1,200", "1); Delete From Goods_Info; --", " 1", "1e3"}) {
        SCOPED_TRACE(bad);
        for (std::string TCart_Goods::*number :
             {&TCart_Goods::User_Cart_Seq, &TCart_Goods::Goods_CD, &TCart_Goods::Order_Qty, &TCart_Goods::Last_Price,
              &TCart_Goods::Seller_CD, &TCart_Goods::Buy_Price, &TCart_Goods::Seller_Total}) {
            TCart_Goods line = cartLine("14", "1", "a");
            line.*number = bad;
            EXPECT_EQ(CartListLineSql(line), std::nullopt);
        }
    }
    // Still five goods, so the third line's name was stored as text and its Delete never ran.
    EXPECT_EQ(db.value("Select Count(*) From Goods_Info"), "5");
}

// A number its column cannot hold as it stands is refused with its line, so
// nothing is stored rounded or as infinity; one it holds reads back as that
// number.
TEST_F(MallReplyStatements, CartLineNumbersOnlyWithinTheirColumnsRange)
{
    // One number placed in one member; stored is the text expected back from the column, or
    // nullptr when no statement may be made.
    struct Case {
        const char* name;
        std::string TCart_Goods::*field;
        const char* column;
        std::string value;
        const char* stored; // as read back; nullptr: the line is refused
    };
    // A 1 followed by 400 zeros, past the largest double, so it cannot be held even approximately.
    const std::string beyondDouble = "1" + std::string(400, '0');
    const std::vector<Case> cases = {
        {"largest line number", &TCart_Goods::User_Cart_Seq, "USER_CART_SEQ", "2147483647", "2147483647"},
        {"line number past 32 bits", &TCart_Goods::User_Cart_Seq, "USER_CART_SEQ", "2147483648", nullptr},
        {"smallest quantity", &TCart_Goods::Order_Qty, "ORDER_QTY", "-2147483648", "-2147483648"},
        {"quantity below 32 bits", &TCart_Goods::Order_Qty, "ORDER_QTY", "-2147483649", nullptr},
        {"fractional quantity", &TCart_Goods::Order_Qty, "ORDER_QTY", "1.5", nullptr},
        {"whole quantity with a zero fraction", &TCart_Goods::Order_Qty, "ORDER_QTY", "2.00", "2"},
        {"price of 1e20", &TCart_Goods::Last_Price, "LAST_PRICE", "100000000000000000000", nullptr},
        {"price beyond double range", &TCart_Goods::Last_Price, "LAST_PRICE", beyondDouble, nullptr},
        {"goods code past 32 bits", &TCart_Goods::Goods_CD, "GOODS_CD", "4294967297", nullptr},
        {"goods code with leading zeros", &TCart_Goods::Goods_CD, "GOODS_CD", "0001000000001", "1000000001"},
        {"largest amount", &TCart_Goods::Buy_Price, "BUY_PRICE", "9223372036854775807", "9223372036854775807"},
        {"amount past 64 bits", &TCart_Goods::Buy_Price, "BUY_PRICE", "9223372036854775808", nullptr},
        // A number with a point is read as a double, which holds every whole
        // number up to 2^53 but not all beyond.
        {"amount 2^53 with a zero fraction", &TCart_Goods::Buy_Price, "BUY_PRICE", "9007199254740992.0",
         "9007199254740992"},
        {"amount 2^53 + 1 with a zero fraction", &TCart_Goods::Buy_Price, "BUY_PRICE", "9007199254740993.0", nullptr},
        {"largest amount with a zero fraction", &TCart_Goods::Buy_Price, "BUY_PRICE", "9223372036854775807.0", nullptr},
        {"supplier total -2^53 with a zero fraction", &TCart_Goods::Seller_Total, "SELLER_TOTAL",
         "-9007199254740992.00", "-9007199254740992"},
        {"supplier total -2^53 - 1 with a zero fraction", &TCart_Goods::Seller_Total, "SELLER_TOTAL",
         "-9007199254740993.00", nullptr},
        {"supplier code 2^53 with a zero fraction", &TCart_Goods::Seller_CD, "SELLER_CD", "9007199254740992.0",
         "9007199254740992"},
        {"supplier total beyond double range", &TCart_Goods::Seller_Total, "SELLER_TOTAL", beyondDouble, nullptr},
        {"supplier code 2^53", &TCart_Goods::Seller_CD, "SELLER_CD", "9007199254740992", "9007199254740992"},
        {"supplier code 2^53 + 1", &TCart_Goods::Seller_CD, "SELLER_CD", "9007199254740993", nullptr},
        {"fractional supplier code", &TCart_Goods::Seller_CD, "SELLER_CD", "71.5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case so cart returns this case's single row.
        db.exec(" Delete From Cart ");
        TCart_Goods line = cartLine("11", "2", "a");
        line.*c.field = c.value;
        const std::optional<std::string> statement = CartListLineSql(line);
        // A statement must exist exactly when a stored value is expected; ASSERT stops here rather
        // than running a statement that should not exist.
        ASSERT_EQ(statement.has_value(), c.stored != nullptr);
        if (!c.stored)
            continue;
        ASSERT_TRUE(run(statement));
        // The typeof prefix checks that a value like "2.00" or "0001000000001" was stored as the
        // integer 2 or 1000000001, not as text or a real.
        EXPECT_EQ(cart(std::string("typeof(") + c.column + ") || ' ' || " + c.column),
                  std::string("integer ") + c.stored);
    }
}

TEST_F(MallReplyStatements, GoodsInfoBySalesType)
{
    // Sales type "0" writes price, count and status to Goods_Info; type "1" writes only the
    // special price, so its empty count and status are accepted.
    EXPECT_TRUE(run(GoodsInfoSql({"1000000001", "0", "1200", "7", "01"})));
    EXPECT_TRUE(run(GoodsInfoSql({"1000000002", "1", "880", "", ""})));
    // Sales type "2" gives no statement, so goods 1000000003 keeps its seeded row.
    EXPECT_EQ(GoodsInfoSql({"1000000003", "2", "5", "1", "01"}), std::nullopt);
    EXPECT_TRUE(run(GoodsInfoSql({"1000000004", "0", "300", "2", "O'K"})));
    // Refused for the thousands separator; the next one for an empty count under type "0"; the one
    // after for text after the code.
    EXPECT_EQ(GoodsInfoSql({"1000000005", "0", "1,200", "2", "01"}), std::nullopt);
    EXPECT_EQ(GoodsInfoSql({"1000000005", "0", "1", "", "01"}), std::nullopt);
    EXPECT_EQ(GoodsInfoSql({"1000000005 Or 1=1", "1", "1", "1", "01"}), std::nullopt);
    // Ordered by code: 001 and 004 updated, 002 changed only in Spc_Goods_Info, 003 and 005
    // untouched.
    EXPECT_EQ(db.value("Select group_concat(Last_Price || '/' || Goods_Cnt || '/' || Goods_Status, '|') From "
                       "(Select * From Goods_Info Order By Goods_CD)"),
              "1200/7/01|100/10/00|100/10/00|300/2/O'K|100/10/00");
    EXPECT_EQ(db.value("Select SPC_Last_Price From Spc_Goods_Info Where Goods_CD = 1000000002"), "880");
}

// An item whose number its column cannot hold changes nothing; the others
// of the reply still apply.
TEST_F(MallReplyStatements, GoodsInfoNumbersOnlyWithinTheirColumnsRange)
{
    const std::string beyondDouble = "1" + std::string(400, '0');
    // Refused: prices beyond 32 bits or with a fraction, a count beyond double range, a fractional
    // code, a code past 2^53, and special prices beyond their range.
    for (const TGoods_List& refused : std::vector<TGoods_List>{
             {"1000000001", "0", "100000000000000000000", "7", "01"},
             {"1000000001", "0", "12.5", "7", "01"},
             {"1000000001", "0", "1200", beyondDouble, "01"},
             {"1000000001.5", "0", "1200", "7", "01"},
             {"9007199254740993", "0", "1200", "7", "01"},
             {"1000000002", "1", "2147483648", "", ""},
             {"1000000002", "1", "-" + beyondDouble, "", ""},
         }) {
        SCOPED_TRACE(refused.Goods_CD + " " + refused.Last_Price + " " + refused.Goods_Cnt);
        EXPECT_EQ(GoodsInfoSql(refused), std::nullopt);
    }
    // Goods_Cnt takes a fraction like 0.5 while Last_Price must be whole; both range ends of a
    // 32-bit price are accepted.
    EXPECT_TRUE(run(GoodsInfoSql({"1000000003", "0", "-2147483648", "0.5", "00"})));
    // A count of 1e300 is within double range and reads back as 1.0e+300.
    EXPECT_TRUE(run(GoodsInfoSql({"1000000004", "0", "2147483647", "1" + std::string(300, '0'), "00"})));
    EXPECT_EQ(db.value("Select group_concat(typeof(Last_Price) || ' ' || Last_Price || ' ' || Goods_Cnt, '|') From "
                       "(Select * From Goods_Info Order By Goods_CD)"),
              "integer 100 10|integer 100 10|integer -2147483648 0.5|integer 2147483647 1.0e+300|integer 100 10");
}

// The hub goods are marked one code at a time at the sign-in and all at once
// after the import; either way only decimal codes a goods code holds: one
// that is not gives no statement, nor does a list with such a code or none.
TEST_F(MallReplyStatements, HubGoodsMarkTakesDecimalCodesOnly)
{
    EXPECT_TRUE(run(MonoCaseSql("1000000002")));
    // Empty, extra SQL, hexadecimal, trailing semicolon, fraction, past 2^53 and a 400-digit code
    // are all refused.
    const std::vector<std::string> bads = {
        "", "1000000001 Or 1=1", "0x10", "1000000003;", "1000000004.5", "9007199254740993", std::string(400, '9')};
    for (const std::string& bad : bads) {
        EXPECT_EQ(MonoCaseSql(bad), std::nullopt) << bad;
        // A list with one bad code gives no statement at all, so its good code 1000000003 stays
        // unmarked.
        EXPECT_EQ(MonoCasesSql(std::vector<std::string>{"1000000003", bad}), std::nullopt) << bad;
    }
    EXPECT_EQ(MonoCasesSql(std::vector<std::string>{}), std::nullopt);
    // Only the single accepted mark took effect.
    EXPECT_EQ(db.value("Select group_concat(Goods_CD) From Goods_Info Where MONO_CASE = 'Y'"), "1000000002");

    // Duplicates and a code with no row are accepted; the unknown code simply matches nothing.
    EXPECT_TRUE(run(MonoCasesSql(std::vector<std::string>{"1000000005", "1000000003", "1000000005", "1000000999"})));
    EXPECT_EQ(db.value("Select group_concat(Goods_CD) From (Select Goods_CD From Goods_Info Where MONO_CASE = 'Y' "
                       "Order By Goods_CD)"),
              "1000000002,1000000003,1000000005");
}

} // namespace
} // namespace ordalo::test
