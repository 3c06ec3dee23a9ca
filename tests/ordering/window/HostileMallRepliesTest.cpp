#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"

#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "platform/http/IdHTTP.h"
#include "support/MallServer.h"
#include "support/RepeatedText.h"
#include "support/TempDir.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

const char* const kOffers =
    "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt) VALUES "
    "(1000000001, 501, 71, 1500, '00', 100), (1000000002, 501, 72, 1300, '00', 40);"
    "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) VALUES (1000000002, '1', 1200);";

std::string cartLine(const std::string& seq, const std::string& goods, const std::string& qty,
                     const std::string& price = "1500")
{
    return "<CART_GOODS><USER_CART_SEQ>" + seq + "</USER_CART_SEQ><USE_YN>Y</USE_YN><GOODS_CD>" + goods
        + "</GOODS_CD><ORDER_QTY>" + qty
        + "</ORDER_QTY><GOODS_NM>name</GOODS_NM><GOODS_STND>10T</GOODS_STND>"
          "<GOODS_UNIT>box</GOODS_UNIT><MAFC_NM>maker</MAFC_NM><LAST_PRICE>"
        + price
        + "</LAST_PRICE><SELLER_CD>71</SELLER_CD><SELLER_NM>seller</SELLER_NM><BUY_PRICE>3000</BUY_PRICE>"
          "<SELLER_TOTAL>3000</SELLER_TOTAL></CART_GOODS>";
}

std::string goodsItem(const std::string& code, const std::string& type, const std::string& price,
                      const std::string& stock)
{
    return "<GOODS_INFO><GOODS_CD>" + code + "</GOODS_CD><GOODS_CNT>" + stock + "</GOODS_CNT><GOODS_SALES_TYPE>" + type
        + "</GOODS_SALES_TYPE><LAST_PRICE>" + price + "</LAST_PRICE><GOODS_STATUS>00</GOODS_STATUS></GOODS_INFO>";
}

// The main window signed in to a stand-in mall on loopback whose cart list
// and goods-info replies are whatever the test writes, read into the
// window's own database file.
class HostileMall {
public:
    HostileMall()
    {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        rig.exec(kOffers);
        window.MallUrl() = mall.url();
        form.IdHTTP1->CustomHeaders = {"Cookie: " + cookie};
    }

    // The cart-list reload, with `reply` as the mall's cart list.
    void reloadCart(const std::string& reply)
    {
        write(m_cartList, reply);
        form.btReFreshClick(form.btReFresh);
    }

    // The goods-info request of product master 501, with `reply` as the answer.
    void askGoodsInfo(const std::string& reply)
    {
        write(m_goodsInfo, reply);
        window.MallCall(*GoodsInfoPath("501"), MallReplyKind::GoodsInfo, MallCallForm::Guarded, {});
    }

    std::uintmax_t databaseSize() const { return std::filesystem::file_size(rig.database()); }

    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};

private:
    static void write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    MallServer::Options options() const
    {
        MallServer::Options options(catalogueFixture());
        options.replies = {{CartListPath(), m_cartList}, {"/cs/goods/goodsInfoCsList.do", m_goodsInfo}};
        return options;
    }

    TempDir m_replies;
    std::filesystem::path m_cartList = m_replies / "cart_list";
    std::filesystem::path m_goodsInfo = m_replies / "goods_info";

public:
    MallServer mall{options()};
    std::string cookie = mall.signIn();
};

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
         cartLine("2147483648", "1000000001", "1") + cartLine("12", "1000000001", "1.5")
             + cartLine("13", "1000000001", "1", "100000000000000000000") + cartLine("14", "1000000002", "3")
             + cartLine("15", "1" + std::string(400, '0'), "1"),
         "14:1000000002:3:4"},
        {"a value closed only in the next line",
         "<CART_GOODS><USER_CART_SEQ>16</CART_GOODS>" + cartLine("17", "1000000001", "4"), "17:1000000001:4:4"},
    };
    HostileMall mall;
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
        reply += cartLine(std::to_string(seq), std::to_string(1000000000 + seq), "1");
    HostileMall mall;
    mall.reloadCart(reply);
    EXPECT_EQ(mall.rig.rows("SELECT count(*), sum(ORDER_QTY), max(USER_CART_SEQ) FROM Cart"), "10000:10000:10000");
}

// A goods-info item whose number does not fit changes nothing; the items
// after it still apply, behind a megabyte of empty items.
TEST(HostileMallReplies, GoodsInfoItemsThatDoNotFitChangeNothing)
{
    HostileMall mall;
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
    rig.exec(kOffers);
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
