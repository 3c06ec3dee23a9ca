#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "ScriptedMall.h"
#include "support/RepeatedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordalo::test {
namespace {

std::string goodsItem(const std::string& code, const std::string& type, const std::string& price,
                      const std::string& stock)
{
    return "<GOODS_INFO><GOODS_CD>" + code + "</GOODS_CD><GOODS_CNT>" + stock + "</GOODS_CNT><GOODS_SALES_TYPE>" + type
        + "</GOODS_SALES_TYPE><LAST_PRICE>" + price + "</LAST_PRICE><GOODS_STATUS>00</GOODS_STATUS></GOODS_INFO>";
}

// Cart lists a hostile mall may send: each is read in time linear in its
// size into a small database, the lines that fit are stored as sent and the
// others are skipped. (Their reading times are in bench/.)
TEST(HostileMallReplies, CartListsStoreOnlyWhatFitsAndStaySmall)
{
    const std::string megabyteOfLineEnds = RepeatedText("</CART_GOODS>", 80000);
    struct Case {
        const char* name;
        std::string reply;
        std::string cart; // USER_CART_SEQ:GOODS_CD:ORDER_QTY:length(Goods_NM) of each line
    };
    const std::vector<Case> cases = {
        {"a megabyte of line ends, then one closing tag", megabyteOfLineEnds + "</GOODS_NM>", ""},
        {"a megabyte of line ends, then a line whose name has no opening tag",
         megabyteOfLineEnds
             + "<USER_CART_SEQ>11</USER_CART_SEQ><USE_YN>Y</USE_YN><GOODS_CD>1000000001</GOODS_CD>"
               "<ORDER_QTY>2</ORDER_QTY><LAST_PRICE>1</LAST_PRICE><SELLER_CD>71</SELLER_CD>"
               "<BUY_PRICE>2</BUY_PRICE><SELLER_TOTAL>2</SELLER_TOTAL>n</GOODS_NM></CART_GOODS>",
         // The name runs from byte 9 of its own line to its closing tag, never further.
         "11:1000000001:2:203"},
        {"numbers that do not fit beside a line that does",
         CartListLine("2147483648", "1000000001", "1") + CartListLine("12", "1000000001", "1.5")
             + CartListLine("13", "1000000001", "1", "100000000000000000000") + CartListLine("14", "1000000002", "3")
             + CartListLine("15", "1" + std::string(400, '0'), "1"),
         "14:1000000002:3:4"},
        {"a value closed only in the next line",
         "<CART_GOODS><USER_CART_SEQ>16</CART_GOODS>" + CartListLine("17", "1000000001", "4"), "17:1000000001:4:4"},
    };
    ScriptedMall mall;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mall.reloadCart(c.reply);
        EXPECT_EQ(mall.rig.rows("SELECT USER_CART_SEQ, GOODS_CD, ORDER_QTY, length(Goods_NM) FROM Cart "
                                "ORDER BY USER_CART_SEQ"),
                  c.cart);
        EXPECT_LT(mall.databaseSize(), 4u << 20);
    }
}

// A cart of 10 000 lines is stored whole, in one transaction.
TEST(HostileMallReplies, ALargeCartListIsStoredWhole)
{
    std::string reply;
    for (int seq = 1; seq <= 10000; ++seq)
        reply += CartListLine(std::to_string(seq), std::to_string(1000000000 + seq), "1");
    ScriptedMall mall;
    mall.reloadCart(reply);
    EXPECT_EQ(mall.rig.rows("SELECT count(*), sum(ORDER_QTY), max(USER_CART_SEQ) FROM Cart"), "10000:10000:10000");
}

// A goods-info item whose number does not fit changes nothing; the items
// after it still apply, behind a megabyte of empty items.
TEST(HostileMallReplies, GoodsInfoItemsThatDoNotFitChangeNothing)
{
    ScriptedMall mall;
    mall.askGoodsInfo(RepeatedText("</GOODS_INFO>", 80000) + goodsItem("1000000001", "0", "100000000000000000000", "7")
                      + goodsItem("1000000001", "0", "1400", "1" + std::string(400, '0'))
                      + goodsItem("1000000002", "1", "2147483648", "") + goodsItem("1000000002", "0", "1250", "30"));
    EXPECT_EQ(mall.rig.rows("SELECT Goods_CD, Last_Price, Goods_Cnt FROM Goods_Info ORDER BY Goods_CD"),
              "1000000001:1500:100|1000000002:1250:30");
    EXPECT_EQ(mall.rig.rows("SELECT SPC_Last_Price FROM Spc_Goods_Info"), "1200");
}

// The hub goods of a login reply (read from the sign-in pane's document, not
// posted): a code that is no whole number, or one a double cannot hold
// exactly, marks nothing; behind many empty groups the rest still apply.
TEST(HostileMallReplies, HubGoodsCodesThatDoNotFitMarkNothing)
{
    OrdaloWindowRig rig;
    TfrmOrdaloAccess window{rig.form()};
    rig.exec(kTwoOffers);
    window.XmlMode() = MallReplyKind::Login;
    EXPECT_TRUE(window.ParseMallReply("<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG>"
                                      + RepeatedText("</GOODS_CD>", 40000)
                                      + "<GOODS_CD>9007199254740993</GOODS_CD><GOODS_CD>1000000001.5</GOODS_CD>"
                                        "<GOODS_CD>1000000002</GOODS_CD>"));
    EXPECT_EQ(window.MonoGoodsCodes(), std::vector<std::string>{"1000000002"});
    EXPECT_EQ(rig.rows("SELECT Goods_CD FROM Goods_Info WHERE MONO_CASE = 'Y'"), "1000000002");
}

} // namespace
} // namespace ordalo::test
