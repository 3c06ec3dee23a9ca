#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "PaneWait.h"

#include "foundation/SiteSettings.h"
#include "mall/MallPath.h"
#include "ordering/window/Unit_Web.h"
#include "platform/app/TestBoxes.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "support/MallServer.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// The stand-in mall with its buy button on the image host of the settings.
MallServer::Options MallOnTheImageHost()
{
    MallServer::Options options(catalogueFixture());
    options.imageHost = siteSettings().value(SiteSettings::Key::ImageUrl);
    return options;
}

// The main window shown, after its first activation, its HOME pane signed
// in to the stand-in mall.
class OrdaloHomePane : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureMainForm();
        window.MallUrl() = mall.url();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(Load(*form.webStart, mall.url() + "/cs/loginCkCs.do?userId=pharm01&userPwd=secret"));
    }

    ~OrdaloHomePane() override
    {
        delete frmWeb;
        form.hide();
    }

    std::string tab() const { return form.pcDrug->tabText(0).toStdString(); }

    TestBoxes boxes;
    MallServer mall{MallOnTheImageHost()};
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
};

// The order button opens the mall's cart page and presses the buy button of
// the page the HOME pane holds: from the start page it only opens the cart
// page; on the loaded cart page it places the order. The HOME tab takes the
// page's title, "HOME" for the mall's welcome.
TEST_F(OrdaloHomePane, OrderButtonOrdersOnTheLoadedCartPage)
{
    ASSERT_EQ(mall.post(*RegCartPath("1000000003", "4"), form.webStart->DocumentCookie()).status, 200);
    ASSERT_TRUE(Load(*form.webStart, mall.url() + "/"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab() == "HOME"; }, kPanePatience)) << tab();
    form.pcDrug->SetActivePageIndex(1);

    form.btOrder->click();
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 0);
    EXPECT_TRUE(form.pnlCartA->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(form.webStart, mall.url() + "/cart/cartList.do"); }, kPanePatience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab() == "장바구니"; }, kPanePatience)) << tab();
    EXPECT_EQ(mall.get("/test/orders").body, "");

    form.btOrder->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shows(form.webStart, mall.url() + "/order/orderComplete.do"); }, kPanePatience));
    EXPECT_EQ(mall.get("/test/orders").body, "1\t1000000003:4\n");
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
}

// A window that a page of the HOME pane opens shows in the shared pop-up
// window.
TEST_F(OrdaloHomePane, NewWindowOfHomeShowsInTheSharedPopUp)
{
    ASSERT_TRUE(Load(*form.webStart, mall.url() + "/"));
    const auto opened = RunIn(*form.webStart, "document.getElementById('popupButton').click();");
    ASSERT_TRUE(opened && opened->ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb && Shows(frmWeb->webStart, mall.url() + "/popup/notice.do"); },
                                kPanePatience));
    EXPECT_TRUE(frmWeb->isVisible());
    EXPECT_EQ(form.webStart->LocationURL(), mall.url() + "/");
}

// A page in the detail or the banner pane that closes its window (the
// engine lets a pane's first page do so) leaves the pane in place.
TEST_F(OrdaloHomePane, WindowCloseLeavesTheDetailAndBannerPanes)
{
    form.wbAddTop->show();
    for (TWebBrowser* pane : {form.webCont, form.wbAddTop}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        ASSERT_TRUE(pane->isVisible());
        ASSERT_TRUE(Load(*pane, mall.url() + "/popup/notice.do"));
        // Seen as it reaches the pane, whatever the window does with it.
        bool asked = false;
        pane->OnWindowClosing = [&asked, own = pane->OnWindowClosing] {
            asked = true;
            if (own)
                own();
        };
        ASSERT_TRUE(RunIn(*pane, "document.getElementById('close').click();"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, kPanePatience));
        QTest::qWait(300);
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(pane->LocationURL(), mall.url() + "/popup/notice.do");
    }
}

// Every page of the detail pane shows without a border.
TEST_F(OrdaloHomePane, DetailPagesShowWithoutBorder)
{
    for (const std::string page : {"/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000000003", "/popup/notice.do"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(Load(*form.webCont, mall.url() + page));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ValueIn(*form.webCont, "return document.body.style.border;") == "none"; },
                                    kPanePatience));
    }
}

} // namespace
} // namespace ordalo::test
