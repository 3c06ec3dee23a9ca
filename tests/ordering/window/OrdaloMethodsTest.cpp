#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/Text.h"
#include "mall/MallPath.h"
#include "platform/http/IdException.h"
#include "platform/http/IdHTTP.h"
#include "support/MallServer.h"
#include "tools/catalog/SampleCatalogue.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

class OrdaloMethods : public ::testing::Test {
protected:
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};

    bool parse(int kind, const std::string& utf8Reply)
    {
        window.XmlMode() = kind;
        return window.ParseMallReply(Utf8ToCp949(utf8Reply));
    }
};

// A login reply that lists hub goods: two decimal codes and one that tries
// to widen the mark's statement.
const std::string kLoginReply =
    "<HTML><BODY>0000</RESULT_CODE><RESULT_MSG>로그인 되었습니다</RESULT_MSG><USER_ID>pharm01</USER_ID>"
    "<USER_GROUP_CD>A01</USER_GROUP_CD><NOTICE1>설 연휴 배송 안내</NOTICE1>"
    "<GOODS_CD>1000000002</GOODS_CD><GOODS_CD>1000000003 Or 1=1</GOODS_CD><GOODS_CD>1000000005</GOODS_CD>"
    "<IMG_PATH>http://127.0.0.1/images/banner.gif</IMG_PATH></BODY></HTML>";

// The window's reader writes the records, its own fields and the local tables
// (through the data module on sqlExec) as the reply's kind says.
TEST_F(OrdaloMethods, ParseMallReplyWritesThroughTheDataModule)
{
    rig.exec("INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD) VALUES (1000000001, 1), (1000000002, 1), "
             "(1000000003, 2), (1000000005, 3)");
    {
        SCOPED_TRACE("login reply");
        EXPECT_TRUE(parse(1, kLoginReply));
        EXPECT_TRUE(UserChk.LoginOK);
        EXPECT_EQ(UserChk.User_Group_CD, "A01");
        EXPECT_EQ(window.AdCount(), 1);
        EXPECT_EQ(window.AdText(0), "설 연휴 배송 안내");
        EXPECT_TRUE(window.MonoEnabled());
        EXPECT_EQ(window.MonoGoodsCodes(), (std::vector<std::string>{"1000000002", "1000000005"}));
        EXPECT_EQ(rig.rows("SELECT Goods_CD FROM Goods_Info WHERE MONO_CASE = 'Y' ORDER BY Goods_CD"),
                  "1000000002|1000000005");
        EXPECT_EQ(form.Memo1->toPlainText().toStdString(), kLoginReply);
    }
    {
        SCOPED_TRACE("cart list");
        const std::string reply = Cp949ToUtf8(
            readFile(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/mall/fixtures/cart_list.cp949.txt"));
        EXPECT_TRUE(parse(2, reply));
        EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ, GOODS_CD, Goods_NM, SELLER_CD, BUY_PRICE FROM Cart "
                           "ORDER BY USER_CART_SEQ"),
                  "21:1000000003:판콜에이내복액:501:1000|22:1000000004:쌍화탕 '특':501:6000");
        EXPECT_EQ(CartGoods.Seller_CD, "501");
    }
    {
        SCOPED_TRACE("no reply kind");
        const std::string before = form.Memo1->toPlainText().toStdString();
        EXPECT_FALSE(parse(0, kLoginReply));
        EXPECT_EQ(rig.rows("SELECT count(*) FROM Cart"), "2");
        EXPECT_EQ(form.Memo1->toPlainText().toStdString(), before);
    }
}

// The reset empties the catalogue and the cart, keeps the suppliers' ticks,
// leaves the connection closed and the file compacted.
TEST_F(OrdaloMethods, ResetLocalDataEmptiesAllButTheSupplierTicks)
{
    rig.exec("INSERT INTO Cart (USER_CART_SEQ) VALUES (1); INSERT INTO CTG_Disp (CTG_CD) VALUES ('ETC01');"
             "INSERT INTO Disp_Goods_Group (USER_GROUP_CD) VALUES ('A01'); INSERT INTO Goods_Info (Goods_CD) VALUES (1);"
             "INSERT INTO Goods_Master (Goods_Master_CD) VALUES (1); INSERT INTO Seller_Info (Seller_CD) VALUES (7);"
             "INSERT INTO Seller_Info_Area (SELLER_CD) VALUES (7); INSERT INTO Spc_Goods_Info (Goods_CD) VALUES (1);"
             "INSERT INTO Seller_Chk (SELLER_CD, sCheck) VALUES (7, 1);");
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
    ASSERT_TRUE(parse(1, kLoginReply));
    tools::SampleCatalogue catalogue({.masters = 8, .seed = 3});
    std::string error;
    ASSERT_TRUE(catalogue.write(rig.programDir(), error)) << error;

    form.Button1Click(form.Button1);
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
    EXPECT_EQ(window.WaitPos(), 0);
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info"), std::to_string(catalogue.counts().offers));
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE = 'Y'"), "2");
}

// The refresh button empties the local cart and refills it from the mall's
// cart list; when the mall cannot be reached the cart stays empty and the
// error goes on to the application.
TEST_F(OrdaloMethods, RefreshReplacesTheCartByTheMallsList)
{
    MallServer mall(MallServer::Options(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/catalogue"));
    const std::string cookie = mall.signIn();
    ASSERT_EQ(mall.post(*RegCartPath("1000000002", "2"), cookie).status, 200);
    ASSERT_EQ(mall.post(*RegCartPath("1000000003", "1"), cookie).status, 200);
    window.MallUrl() = mall.url();
    form.IdHTTP1->ContentType = "application/x-www-form-urlencoded";
    form.IdHTTP1->CustomHeaders.push_back("Cookie: " + cookie);
    rig.exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD) VALUES (99, 1000000005, 72)");

    form.btReFreshClick(form.btReFresh);
    EXPECT_EQ(window.XmlMode(), 2);
    EXPECT_EQ(rig.rows("SELECT USER_CART_SEQ, GOODS_CD, ORDER_QTY FROM Cart ORDER BY USER_CART_SEQ"),
              "1:1000000002:2|2:1000000003:1");
    EXPECT_EQ(mall.requests().back().target, "/cs/cart/cartList.do");
    EXPECT_EQ(mall.requests().back().cookie, cookie);

    mall.stop();
    EXPECT_THROW(form.btReFreshClick(form.btReFresh), EIdException);
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Cart"), "0");
}

} // namespace
} // namespace ordalo::test
