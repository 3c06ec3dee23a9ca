#include "CatalogueWindow.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdHTTP.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"
#include "support/MallServer.h"
#include "support/Wait.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ordalo::test {
namespace {

// The window over the stand-in mall's small catalogue, imported into the
// local tables, which hold older figures of two offers of product 501 than
// the mall: supplier 71's price 9000 and stock 1 (the mall: 1500 and 100),
// supplier 72's special price 8000 (the mall: 1300). The window is signed
// in to the mall, for the mall's display group and area.
struct MallCatalogueWindow : CatalogueWindow {
    MallCatalogueWindow()
    {
        for (const auto& file : std::filesystem::directory_iterator(catalogueFixture()))
            std::filesystem::copy_file(file.path(), rig.programDir() / file.path().filename());
        form.Button1Click(form.Button1);
        rig.exec("UPDATE Goods_Info SET Last_Price = 9000, Goods_Cnt = 1 WHERE Goods_CD = 1000000001;"
                 "UPDATE Spc_Goods_Info SET SPC_Last_Price = 8000 WHERE Goods_CD = 1000000002");
        startUp("G07", "07");
        window.MallUrl() = mall.url();
        form.IdHTTP1->ContentType = "application/x-www-form-urlencoded";
        form.IdHTTP1->CustomHeaders = {"Cookie: " + mall.signIn()};
    }

    // The offers listed, each as supplier/kind/price/stock.
    std::string offers()
    {
        TADOQuery& list = *form.sqlSupPrice;
        if (!list.Active())
            return "closed";
        std::string out;
        for (int row = 0; row < list.RecordCount(); ++row) {
            TADOQuery::TRowPeek peek(list, row);
            out += std::string(out.empty() ? "" : " | ") + list.FieldByName("Seller_NM").AsString() + "/"
                + list.FieldByName("PrType").AsString() + "/" + list.FieldByName("lPrice").AsString() + "/"
                + list.FieldByName("Goods_Cnt").AsString();
        }
        return out;
    }

    std::vector<std::string> goodsInfoRequests() const
    {
        std::vector<std::string> targets;
        for (const MallServer::LoggedRequest& request : mall.requests())
            if (request.target.rfind("/cs/goods/", 0) == 0)
                targets.push_back(request.method + " " + request.target);
        return targets;
    }

    MallServer mall{catalogueFixture()};
};

// A double click on a product asks the mall for its offers' figures, which
// reach the local tables before the offers are listed; when the mall cannot
// answer, the local figures are listed and the error then shown. An empty
// list, and a product code that is no number, ask nothing.
TEST(SupplierOffers, DoubleClickListsTheMallsFigures)
{
    struct Case {
        const char* name;
        std::function<void(MallCatalogueWindow&)> act;
        std::vector<std::string> requests;
        const char* offers;
        const char* masterCd;
        bool error;
    };
    const auto onTab1 = [](MallCatalogueWindow& w) {
        QTest::mouseClick(w.form.btSearch, Qt::LeftButton);
        w.doubleClickRow(*w.form.rgList, 0);
    };
    const Case cases[] = {
        {"the mall answers",
         onTab1,
         {"POST /cs/goods/goodsInfoCsList.do?goodsMasterCd=501"},
         "부산팜/특가/1300/40 | 서울의약/일반/1500/100",
         "501",
         false},
        {"the mall is gone",
         [&](MallCatalogueWindow& w) {
             w.mall.stop();
             onTab1(w);
         },
         {},
         "부산팜/특가/8000/40 | 서울의약/일반/9000/1",
         "501",
         true},
        {"an empty list",
         [](MallCatalogueWindow& w) {
             w.form.pcDrug->SetActivePageIndex(2);
             QTest::mouseClick(w.form.btSearch1, Qt::LeftButton);
             QTest::mouseDClick(w.form.rgList1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
         },
         {},
         "closed",
         "",
         false},
        {"a product code that is no number",
         [&](MallCatalogueWindow& w) {
             w.rig.exec("INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM) VALUES ('12a', 'OTC01', 'aa');"
                        "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, "
                        "Goods_Cnt, Object_Stock_YN, Mono_Chk) VALUES (1000000009, '12a', 71, 10, '00', 1, 'N', 'N')");
             onTab1(w);
         },
         {},
         "closed",
         "12a",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MallCatalogueWindow w;
        c.act(w);
        EXPECT_EQ(w.goodsInfoRequests(), c.requests);
        EXPECT_EQ(w.offers(), c.offers);
        EXPECT_EQ(w.window.CurMasterCD(), c.masterCd);
        const bool listed = std::string(c.offers) != "closed";
        EXPECT_EQ(w.form.lbSelCnt->Caption(), listed ? "2" : "0");
        EXPECT_EQ(w.form.pnlSup->height(), listed ? 21 * 2 + 23 : 23);
        EXPECT_EQ(w.form.lbItemName->Caption(), listed ? "타이레놀정 500mg" : "");
        // The cheapest offer is current.
        EXPECT_EQ(w.form.lbMin->Value(), listed ? 50000 : 0);
        EXPECT_EQ(w.form.lbSale->Caption(), listed ? "특가" : "");
        EXPECT_EQ(w.form.lbSaleTime->Caption(), listed ? "01-01 00:00:00~12-31 23:59:59" : "");
        const bool errorShown = std::any_of(w.boxes.Shown.begin(), w.boxes.Shown.end(), [](const ShownBox& box) {
            return box.kind == ShownBox::Kind::ErrorDialog;
        });
        EXPECT_EQ(errorShown, c.error);
    }
}

// Enter in a list lists the offers from the local tables: a ticked
// supplier's offer is current, else the cheapest; the stock column gives way
// to the supplier's name when the current offer is kept in stock by order.
TEST(SupplierOffers, TickedSuppliersOfferComesFirst)
{
    struct Case {
        const char* name;
        const char* change;
        const char* current;
        int minimumOrder;
        bool stockShown;
    };
    const Case cases[] = {
        {"nobody ticked", "", "부산팜", 50000, true},
        {"a ticked supplier without an offer", "UPDATE Seller_Chk SET sCheck = 1 WHERE Seller_CD = 73", "부산팜", 50000,
         true},
        {"a ticked supplier's offer, kept in stock by order",
         "UPDATE Seller_Chk SET sCheck = 1 WHERE Seller_CD = 71;"
         "UPDATE Goods_Info SET Object_Stock_YN = 'Y' WHERE Goods_CD = 1000000001",
         "서울의약", 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MallCatalogueWindow w;
        if (*c.change)
            w.rig.exec(c.change);
        QTest::mouseClick(w.form.btSearch, Qt::LeftButton);
        w.form.rgList->setFocus();
        QTest::keyClick(w.form.rgList, Qt::Key_Return);
        EXPECT_TRUE(w.goodsInfoRequests().empty());
        EXPECT_EQ(w.offers(), "부산팜/특가/8000/40 | 서울의약/일반/9000/1");
        EXPECT_EQ(w.form.sqlSupPrice->FieldByName("Seller_NM").AsString(), c.current);
        EXPECT_EQ(w.form.lbMin->Value(), c.minimumOrder);
        EXPECT_EQ(w.form.rgBusiList->Columns(3).Visible(), c.stockShown);
        // The supplier's name gives the price what its widest figure needs.
        EXPECT_GE(w.form.rgBusiList->Columns(2).Width(), 57);
        EXPECT_EQ(w.form.rgBusiList->Columns(0).Width() + w.form.rgBusiList->Columns(2).Width(),
                  (c.stockShown ? 159 : 213) + 57);
    }
}

// The details follow the pharmacist's move to another offer once the rows
// have rested for the grid's delay, not at once.
TEST(SupplierOffers, DetailsFollowAMoveAfterTheGridsDelay)
{
    MallCatalogueWindow w;
    QTest::mouseClick(w.form.btSearch, Qt::LeftButton);
    w.form.rgList->setFocus();
    QTest::keyClick(w.form.rgList, Qt::Key_Return);
    ASSERT_EQ(w.form.lbMin->Value(), 50000);
    ASSERT_EQ(w.form.Memo2->toPlainText().toStdString(), "익일 배송");

    w.clickRow(*w.form.rgBusiList, 1);
    EXPECT_EQ(w.form.sqlSupPrice->RecNo(), 2);
    EXPECT_EQ(w.form.lbMin->Value(), 50000);
    ASSERT_TRUE(WaitUntil([&] { return w.form.lbMin->Value() == 30000; }));
    EXPECT_EQ(w.form.Memo2->toPlainText().toStdString(), "당일 배송");
    EXPECT_EQ(w.form.lbSale->Caption(), "");
    EXPECT_EQ(w.form.lbSaleTime->Caption(), "");
}

// A double click on an offer takes the pharmacist to its quantity, which is
// lit while it has the focus.
TEST(SupplierOffers, DoubleClickOnAnOfferGoesToItsQuantity)
{
    MallCatalogueWindow w;
    QTest::mouseClick(w.form.btSearch, Qt::LeftButton);
    QTest::keyClick(w.form.rgList, Qt::Key_Return);
    ASSERT_FALSE(w.form.sqlSupPrice->IsEmpty());
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form, kPatience));
    w.form.rgBusiList->setFocus();
    ASSERT_EQ(w.form.edAmount->Color(), QColor(Qt::white));

    w.doubleClickRow(*w.form.rgBusiList, 0);
    EXPECT_EQ(w.form.focusWidget(), w.form.edAmount);
    EXPECT_EQ(w.form.edAmount->Color(), QToolTip::palette().color(QPalette::ToolTipBase));
    w.form.rgBusiList->setFocus();
    EXPECT_EQ(w.form.edAmount->Color(), QColor(Qt::white));
}

} // namespace
} // namespace ordalo::test
