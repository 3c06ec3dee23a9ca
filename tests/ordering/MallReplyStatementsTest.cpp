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
    MallReplyStatements()
    {
        for (int i = 1; i <= 5; ++i)
            db.exec(" Insert Into Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt) "
                    "Values (" + std::to_string(1000000000 + i) + ", 77, 501, 100, '00', 10) ");
        db.exec(" Insert Into Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) Values (1000000002, '1', 90) ");
    }

    // Runs the statement when there is one; false when there is none.
    bool run(const std::optional<std::string>& statement) { return statement && db.exec(*statement); }

    std::string cart(const std::string& columns)
    {
        std::string joined;
        for (const auto& row : db.rows("Select " + columns + " From Cart Order By rowid"))
            joined += (joined.empty() ? "" : "|") + row[0];
        return joined;
    }

    TempDir dir;
    SqliteFile db{dir / "Ordalo.mdb"};
};

TCart_Goods cartLine(const std::string& seq, const std::string& qty, const std::string& name)
{
    return {seq, "Y", "1000000001", qty, name, "10T", "통", "한빛제약", "1500", "501", "공급501", "3000", "4500"};
}

TEST_F(MallReplyStatements, CartLineWritesItsTextQuotedAndItsNumbersOnlyWhenDecimal)
{
    EXPECT_TRUE(run(CartLineStatement(cartLine("11", "2", "타이레놀정"))));
    EXPECT_TRUE(run(CartLineStatement(cartLine("12", "-1.5", "O'Neil's 정"))));
    EXPECT_TRUE(run(CartLineStatement(cartLine("13", "1", "x'); Delete From Goods_Info; --"))));
    EXPECT_EQ(cart("USER_CART_SEQ || '/' || ORDER_QTY || '/' || Goods_NM"),
              "11/2/타이레놀정|12/-1.5/O'Neil's 정|13/1/x'); Delete From Goods_Info; --");
    EXPECT_EQ(cart("USE_YN || GOODS_UNIT || MAFC_NM || LAST_PRICE || BUY_PRICE || SELLER_CD || SELLER_NM "
                   "|| SELLER_TOTAL || Cart_Chk"),
              "Y통한빛제약15003000501공급50145000|Y통한빛제약15003000501공급50145000|"
              "Y통한빛제약15003000501공급50145000");

    for (const std::string bad : {"", "1x", "1,200", "1); Delete From Goods_Info; --", " 1", "1e3"}) {
        SCOPED_TRACE(bad);
        for (std::string TCart_Goods::*number : {&TCart_Goods::User_Cart_Seq, &TCart_Goods::Goods_CD,
                                                 &TCart_Goods::Order_Qty, &TCart_Goods::Last_Price,
                                                 &TCart_Goods::Seller_CD, &TCart_Goods::Buy_Price,
                                                 &TCart_Goods::Seller_Total}) {
            TCart_Goods line = cartLine("14", "1", "a");
            line.*number = bad;
            EXPECT_EQ(CartLineStatement(line), std::nullopt);
        }
    }
    EXPECT_EQ(db.value("Select Count(*) From Goods_Info"), "5");
}

TEST_F(MallReplyStatements, GoodsInfoBySalesType)
{
    EXPECT_TRUE(run(GoodsInfoStatement({"1000000001", "0", "1200", "7", "01"})));
    EXPECT_TRUE(run(GoodsInfoStatement({"1000000002", "1", "880", "", ""})));
    EXPECT_EQ(GoodsInfoStatement({"1000000003", "2", "5", "1", "01"}), std::nullopt);
    EXPECT_TRUE(run(GoodsInfoStatement({"1000000004", "0", "300", "2", "O'K"})));
    EXPECT_EQ(GoodsInfoStatement({"1000000005", "0", "1,200", "2", "01"}), std::nullopt);
    EXPECT_EQ(GoodsInfoStatement({"1000000005", "0", "1", "", "01"}), std::nullopt);
    EXPECT_EQ(GoodsInfoStatement({"1000000005 Or 1=1", "1", "1", "1", "01"}), std::nullopt);
    EXPECT_EQ(db.value("Select group_concat(Last_Price || '/' || Goods_Cnt || '/' || Goods_Status, '|') From "
                       "(Select * From Goods_Info Order By Goods_CD)"),
              "1200/7/01|100/10/00|100/10/00|300/2/O'K|100/10/00");
    EXPECT_EQ(db.value("Select SPC_Last_Price From Spc_Goods_Info Where Goods_CD = 1000000002"), "880");
}

TEST_F(MallReplyStatements, HubGoodsMarkTakesDecimalCodesOnly)
{
    EXPECT_TRUE(run(MonoCaseStatement("1000000002")));
    for (const std::string bad : {"", "1000000001 Or 1=1", "0x10", "1000000003;"})
        EXPECT_EQ(MonoCaseStatement(bad), std::nullopt) << bad;
    EXPECT_EQ(db.value("Select group_concat(Goods_CD) From Goods_Info Where MONO_CASE = 'Y'"), "1000000002");
}

} // namespace
} // namespace ordalo::test
