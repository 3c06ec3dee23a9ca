#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "foundation/Cp949.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "platform/http/IdException.h"
#include "platform/http/IdHTTP.h"
#include "support/MallServer.h"
#include "tools/catalog/SampleCatalogue.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// Members are built in declaration order: `form` refers into `rig` and `window` wraps `form`, so
// moving these lines would bind to unbuilt objects.
class OrdaloMethods : public ::testing::Test {
protected:
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};

    // The reply kind must be set first, because it picks the reader ParseMallReply uses; the reply
    // is given in UTF-8 and converted to CP949, the encoding the parser reads.
    bool parse(MallReplyKind kind, const std::string& utf8Reply)
    {
        window.XmlMode() = kind;
        return window.ParseMallReply(Utf8ToCp949(utf8Reply));
    }

    // The window's mall client set up as after a sign-in to `mall`.
    void signInTo(const MallServer& mall, const std::string& cookie)
    {
        window.MallUrl() = mall.url();
        form.IdHTTP1->ContentType = "application/x-www-form-urlencoded";
        form.IdHTTP1->CustomHeaders = {"Cookie: " + cookie};
    }
};

// A login reply that lists hub goods: two decimal codes and one that tries
// to widen the mark's statement.
const std::string kLoginReply =
    "<HTML><BODY>0000</RESULT_CODE><RESULT_MSG>로그인 되었습니다</RESULT_MSG><USER_ID>pharm01</USER_ID>"
    "<USER_GROUP_CD>A01</USER_GROUP_CD><NOTICE1>설 연휴 배송 안내</NOTICE1>"
    "<GOODS_CD>1000000002</GOODS_CD><GOODS_CD>1000000003 Or 1=1</GOODS_CD><GOODS_CD>1000000005</GOODS_CD>"
    "<IMG_PATH>http://127.0.0.1/images/banner.gif</IMG_PATH></BODY></HTML>";

// The window applies what the reader of the reply's kind gives: the records,
// its own fields and the local tables (through the data module on sqlExec),
// one statement per line or item in the reply's order.
TEST_F(OrdaloMethods, ParseMallReplyWritesThroughTheDataModule)
{
    // Four goods rows give the replies something to update; 1000000003 exists, so a code carrying
    // extra text would reach a real row if it were used as given.
    rig.exec("INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Last_Price, Goods_Cnt, Goods_Status) VALUES "
             "(1000000001, 1, 100, 10, '00'), (1000000002, 1, 100, 10, '00'), (1000000003, 2, 100, 10, '00'), "
             "(1000000005, 3, 100, 10, '00');"
             "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) VALUES (1000000002, '1', 90)");
    {
        SCOPED_TRACE("login reply");
        // The login kind fills UserChk, the notice list, the hub-goods list and the marks in one
        // pass.
        EXPECT_TRUE(parse(MallReplyKind::Login, kLoginReply));
        EXPECT_TRUE(UserChk.LoginOK);
        EXPECT_EQ(UserChk.User_Group_CD, "A01");
        EXPECT_EQ(window.AdCount(), 1);
        EXPECT_EQ(window.AdText(0), "설 연휴 배송 안내");
        EXPECT_TRUE(window.MonoEnabled());
        // Only the two plain decimal codes are kept; the code followed by " Or 1=1" is dropped,
        // and the marked rows below are exactly those two.
        EXPECT_EQ(window.MonoGoodsCodes(), (std::vector<std::string>{"1000000002", "1000000005"}));
        EXPECT_EQ(rig.rows("SELECT Goods_CD FROM Goods_Info WHERE MONO_CASE = 'Y' ORDER BY Goods_CD"),
                  "1000000002|1000000005");
        // The debug memo holds the raw reply as received.
        EXPECT_EQ(form.Memo1->toPlainText().toStdString(), kLoginReply);
    }
    {
        SCOPED_TRACE("cart list");
        // The fixture is stored in CP949 and turned into UTF-8 here, because `parse` converts it
        // back.
        const std::string reply =
            Cp949ToUtf8(readFile(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/mall/fixtures/cart_list.cp949.txt"));
        EXPECT_TRUE(parse(MallReplyKind::CartList, reply));
        EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ, GOODS_CD, Goods_NM, SELLER_CD, BUY_PRICE FROM Cart "
                           "ORDER BY USER_CART_SEQ"),
                  "21:1000000003:판콜에이내복액:501:1000|22:1000000004:쌍화탕 '특':501:6000");
        // CartGoods is left holding the last line's values: supplier 501 and sequence 22, the
        // higher of the two rows.
        EXPECT_EQ(CartGoods.Seller_CD, "501");
        EXPECT_EQ(CartGoods.User_Cart_Seq, "22");
    }
    {
        SCOPED_TRACE("cart list: a line whose number is none is skipped, the next one inserted");
        rig.exec("DELETE FROM Cart");
        // The first line's sequence is not a number, so that line is skipped; the second line's
        // name, quote included, is stored as plain text.
        EXPECT_TRUE(
            parse(MallReplyKind::CartList,
                  "<CART_GOODS><USER_CART_SEQ>1); Delete From Goods_Info; --</USER_CART_SEQ>"
                  "<GOODS_CD>1000000001</GOODS_CD><ORDER_QTY>1</ORDER_QTY><LAST_PRICE>1</LAST_PRICE>"
                  "<SELLER_CD>71</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL></CART_GOODS>"
                  "<CART_GOODS><USER_CART_SEQ>31</USER_CART_SEQ><GOODS_NM>x'); Delete From Cart; --</GOODS_NM>"
                  "<GOODS_CD>1000000002</GOODS_CD><ORDER_QTY>1</ORDER_QTY><LAST_PRICE>1</LAST_PRICE>"
                  "<SELLER_CD>72</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL></CART_GOODS>"));
        EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ, Goods_NM FROM Cart"), "31:x'); Delete From Cart; --");
        // Goods_Info still has its four seeded rows, so nothing in the skipped line was run as a
        // statement.
        EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info"), "4");
        EXPECT_EQ(CartGoods.Seller_CD, "72");
    }
    {
        SCOPED_TRACE("cart result");
        // A code other than 0000 makes the parse return false while still filling CartResult.
        EXPECT_FALSE(parse(MallReplyKind::CartResult,
                           "<RESULT_CODE>9000</RESULT_CODE><RESULT_MSG>재고 부족\n##다시 확인</RESULT_MSG>"));
        EXPECT_EQ(CartResult.Result_Code, "9000");
        // In the stored message, the newline followed by "##" appears as "|".
        EXPECT_EQ(CartResult.Result_Msg, "재고 부족|다시 확인");
        EXPECT_TRUE(
            parse(MallReplyKind::CartResult,
                  "<RESULT_CODE>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><USER_CART_SEQ>7</USER_CART_SEQ>"));
        EXPECT_EQ(CartResult.User_Cart_Seq, "7");
    }
    {
        SCOPED_TRACE("goods info by sales type");
        // Sales type 0 updates Goods_Info (price, count, status), type 1 updates only
        // Spc_Goods_Info, and type 2 changes neither table.
        EXPECT_TRUE(parse(MallReplyKind::GoodsInfo,
                          "<GOODS_INFO><GOODS_CD>1000000001</GOODS_CD><GOODS_CNT>7</GOODS_CNT><GOODS_SALES_TYPE>0"
                          "</GOODS_SALES_TYPE><LAST_PRICE>1200</LAST_PRICE><GOODS_STATUS>01</GOODS_STATUS></GOODS_INFO>"
                          "<GOODS_INFO><GOODS_CD>1000000002</GOODS_CD><GOODS_SALES_TYPE>1</GOODS_SALES_TYPE>"
                          "<LAST_PRICE>880</LAST_PRICE></GOODS_INFO>"
                          "<GOODS_INFO><GOODS_CD>1000000003</GOODS_CD><GOODS_SALES_TYPE>2</GOODS_SALES_TYPE>"
                          "<LAST_PRICE>5</LAST_PRICE></GOODS_INFO>"));
        EXPECT_EQ(rig.rows("SELECT Goods_CD, Last_Price, Goods_Cnt, Goods_Status FROM Goods_Info ORDER BY Goods_CD"),
                  "1000000001:1200:7:01|1000000002:100:10:00|1000000003:100:10:00|1000000005:100:10:00");
        EXPECT_EQ(rig.rows("SELECT SPC_Last_Price FROM Spc_Goods_Info"), "880");
        // GoodsList keeps the last item read, whatever its sales type.
        EXPECT_EQ(GoodsList.Goods_CD, "1000000003");
    }
    {
        SCOPED_TRACE("no reply kind");
        const std::string before = form.Memo1->toPlainText().toStdString();
        // With no kind set, the parse returns false and writes nothing: the cart keeps the one row
        // from the block above and the memo is unchanged.
        EXPECT_FALSE(parse(MallReplyKind::None, kLoginReply));
        EXPECT_EQ(rig.rows("SELECT count(*) FROM Cart"), "1");
        EXPECT_EQ(form.Memo1->toPlainText().toStdString(), before);
    }
}

// The reset empties the catalogue and the cart, keeps the suppliers' ticks,
// leaves the connection closed and the file compacted.
TEST_F(OrdaloMethods, ResetLocalDataEmptiesAllButTheSupplierTicks)
{
    // One row in each of the nine tables, so the reset must empty exactly eight of them and spare
    // Seller_Chk.
    rig.exec(
        "INSERT INTO Cart (USER_CART_SEQ) VALUES (1); INSERT INTO CTG_Disp (CTG_CD) VALUES ('ETC01');"
        "INSERT INTO Disp_Goods_Group (USER_GROUP_CD) VALUES ('A01'); INSERT INTO Goods_Info (Goods_CD) VALUES (1);"
        "INSERT INTO Goods_Master (Goods_Master_CD) VALUES (1); INSERT INTO Seller_Info (Seller_CD) VALUES (7);"
        "INSERT INTO Seller_Info_Area (SELLER_CD) VALUES (7); INSERT INTO Spc_Goods_Info (Goods_CD) VALUES (1);"
        "INSERT INTO Seller_Chk (SELLER_CD, sCheck) VALUES (7, 1);");
    // The connection is opened first, so the check below shows that the reset closes it.
    dmOrdalo->conOrdaloData.Open();
    window.ResetLocalData();
    EXPECT_FALSE(dmOrdalo->conOrdaloData.Connected());
    for (const char* table : {"Cart", "CTG_Disp", "Disp_Goods_Group", "Goods_Info", "Goods_Master", "Seller_Info",
                              "Seller_Info_Area", "Spc_Goods_Info"})
        EXPECT_EQ(rig.rows(std::string("SELECT count(*) FROM ") + table), "0") << table;
    EXPECT_EQ(rig.rows("SELECT SELLER_CD, sCheck FROM Seller_Chk"), "7:1");
}

// The import (the debug button runs it) fills the tables from the catalogue
// files in the program folder, deletes the files, and marks once more the
// hub goods that the login reply listed.
TEST_F(OrdaloMethods, ImportProductDataMarksTheHubGoodsAgain)
{
    ASSERT_TRUE(parse(MallReplyKind::Login, kLoginReply));
    // A small fixed catalogue, eight masters from seed 3, so the expected counts come from
    // `counts()` rather than constants.
    tools::SampleCatalogue catalogue({.masters = 8, .seed = 3});
    std::string error;
    ASSERT_TRUE(catalogue.write(rig.programDir(), error)) << error;

    form.Button1Click(form.Button1);
    // The progress position equals its maximum, so the import ran to its end.
    EXPECT_EQ(window.WaitPos(), 7);
    EXPECT_EQ(window.WaitMax(), 7);
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info"), std::to_string(catalogue.counts().offers));
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Master"), std::to_string(catalogue.counts().masters));
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Seller_Chk"), std::to_string(catalogue.counts().sellers));
    EXPECT_EQ(rig.rows("SELECT Goods_CD FROM Goods_Info WHERE MONO_CASE = 'Y' ORDER BY Goods_CD"),
              "1000000002|1000000005");
    EXPECT_FALSE(std::filesystem::exists(rig.programDir() / "Goods_Info.txt"));

    // Pressed again, it finds no file: the tables and the marks stay.
    form.Button1Click(form.Button1);
    // With no files left, the progress stays at 0 and the tables and marks from the first import
    // remain.
    EXPECT_EQ(window.WaitPos(), 0);
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info"), std::to_string(catalogue.counts().offers));
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE = 'Y'"), "2");
}

// The refresh button replaces the local cart by the mall's cart list; when
// the mall cannot answer the local cart stays as it was and the error goes
// on to the application.
TEST_F(OrdaloMethods, RefreshReplacesTheCartByTheMallsList)
{
    // One refresh case: goods put into the mall's cart beforehand, an optional failure scenario,
    // or the server stopped.
    struct Reload {
        const char* name;
        std::vector<std::string> adds; // goods codes put into the mall's cart first
        std::string scenario;
        bool stopMall = false;
    };
    const std::vector<Reload> reloads = {
        {"two lines of two suppliers", {"1000000002", "1000000003"}, ""},
        {"empty cart at the mall", {}, ""},
        {"error status", {"1000000002"}, "http-error"},
        {"mall gone", {"1000000002"}, "", true},
    };
    for (const Reload& reload : reloads) {
        SCOPED_TRACE(reload.name);
        // A new server for each case, so no cart lines carry over from one case to the next.
        MallServer mall(catalogueFixture());
        const std::string cookie = mall.signIn();
        for (const std::string& goodsCd : reload.adds)
            ASSERT_EQ(mall.post(*RegCartPath(goodsCd, "2"), cookie).status, 200);
        signInTo(mall, cookie);
        if (!reload.scenario.empty())
            mall.setScenarios({reload.scenario});
        if (reload.stopMall)
            mall.stop();
        // Sequence 99 is never in the mall's list, so a kept cart can be told apart from a
        // replaced one.
        rig.exec("DELETE FROM Cart; INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD) VALUES (99, 1000000005, 72)");
        // Marker values that show whether a failed refresh touched the reply kind or the cart
        // record.
        window.XmlMode() = MallReplyKind::None;
        CartGoods.Seller_CD = "before";

        // When the mall fails, the exception leaves the click handler before anything local is
        // changed.
        if (!reload.scenario.empty() || reload.stopMall) {
            EXPECT_THROW(form.btReFreshClick(form.btReFresh), EIdException);
            EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ FROM Cart"), "99") << "the local cart stays as it was";
            EXPECT_EQ(window.XmlMode(), MallReplyKind::None);
            EXPECT_EQ(CartGoods.Seller_CD, "before");
            continue;
        }
        form.btReFreshClick(form.btReFresh);
        EXPECT_EQ(window.XmlMode(), MallReplyKind::CartList);
        // The refresh posts to the cart list path with the cookie from the sign-in.
        EXPECT_EQ(mall.requests().back().target, "/cs/cart/cartList.do");
        EXPECT_EQ(mall.requests().back().cookie, cookie);
        if (reload.adds.empty()) {
            EXPECT_EQ(rig.rows("SELECT count(*) FROM Cart"), "0");
            // An empty list empties the table but leaves CartGoods as it was, since no line was
            // read.
            EXPECT_EQ(CartGoods.Seller_CD, "before");
        } else {
            EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ, GOODS_CD, ORDER_QTY, SELLER_CD, SELLER_NM, BUY_PRICE, "
                               "SELLER_TOTAL FROM Cart ORDER BY USER_CART_SEQ"),
                      "1:1000000002:2:72:부산팜:2600:2600|2:1000000003:2:71:서울의약:1000:1000");
            // CartGoods holds the last line, sequence 2, from supplier 71.
            EXPECT_EQ(CartGoods.Seller_CD, "71");
        }
    }
}

// A failed POST in both forms of the mall call: the guarded one still reads
// the reply as the failed POST left it (the error page, or nothing) and lets
// the caller act, the unguarded one neither; both raise the error on.
TEST_F(OrdaloMethods, FailedMallCallsInBothForms)
{
    // A second server is stopped at once to give an address with no listener.
    MallServer mall(catalogueFixture());
    const std::string cookie = mall.signIn();
    const std::string reachable = mall.url();
    MallServer gone(catalogueFixture());
    const std::string unreachable = gone.url();
    gone.stop();
    struct Failure {
        const char* name;
        std::string scenario;
        std::string url;
    };
    const std::vector<Failure> failures = {
        {"error status with an error page holding 0000", "http-error", reachable},
        {"no connection", "", unreachable},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The scenario is cleared for the no-connection case so it cannot leak over from the case
        // before.
        mall.setScenarios(failure.scenario.empty() ? std::vector<std::string>{} : std::vector{failure.scenario});
        signInTo(mall, cookie);
        // Set after `signInTo`, which points the client at the reachable mall.
        window.MallUrl() = failure.url;
        for (const MallCallForm callForm : {MallCallForm::Guarded, MallCallForm::Unguarded}) {
            window.XmlMode() = MallReplyKind::None;
            // Markers show below whether the reply was read into CartResult.
            CartResult = {"before", "before", "before"};
            std::vector<bool> acted;
            // The callback records every call together with its flag, so a missing call and a call
            // with false can be told apart.
            EXPECT_THROW(window.MallCall(*RegCartPath("1000000001", "1"), MallReplyKind::CartResult, callForm,
                                         [&](bool ok) { acted.push_back(ok); }),
                         EIdException);
            if (callForm == MallCallForm::Guarded) {
                // The guarded form calls the callback once with false, sets the kind and reads the
                // reply, leaving code and message empty, and still raises the error.
                EXPECT_EQ(acted, std::vector<bool>{false});
                EXPECT_EQ(window.XmlMode(), MallReplyKind::CartResult);
                EXPECT_EQ(CartResult.Result_Code, "");
                EXPECT_EQ(CartResult.Result_Msg, "");
            } else {
                // The unguarded form raises the error before the callback, the kind change or the
                // read, so the markers remain.
                EXPECT_TRUE(acted.empty());
                EXPECT_EQ(window.XmlMode(), MallReplyKind::None);
                EXPECT_EQ(CartResult.Result_Code, "before");
            }
        }
    }
}

} // namespace
} // namespace ordalo::test
