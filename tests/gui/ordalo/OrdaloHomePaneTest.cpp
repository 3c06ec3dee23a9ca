#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "foundation/SiteSettings.h"
#include "gui/web/Unit_Web.h"
#include "mall/MallPath.h"
#include "platform/app/TestBoxes.h"
#include "platform/web/TWebBrowser.h"
#include "platform/web/WebScripts.h"
#include "platform/widgets/TPageControl.h"
#include "support/MallServer.h"
#include "support/PaneWait.h"
#include "support/Wait.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kPatience));
        ASSERT_TRUE(Load(*form.webStart, mall.url() + "/cs/loginCkCs.do?userId=pharm01&userPwd=secret"));
    }

    ~OrdaloHomePane() override
    {
        // Freed without closing, the window leaves frmWeb to us.
        delete frmWeb;
        frmWeb = nullptr;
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

// Addresses that a page may ask a new window for and that open none: a
// script whose value would replace the new window's document, however it is
// written, and documents that are no web page. Each is an expression of the
// page's script.
struct RefusedWindow {
    const char* what;
    const char* address;
};
const RefusedWindow kRefusedWindows[] = {
    {"script value", R"js("javascript:'x'")js"},
    {"script giving the opener's address", R"js("javascript:location.href")js"},
    {"script in other letter case", R"js("JavaScript:'x'")js"},
    {"script after blanks", R"js("  \t javascript:'x'")js"},
    {"script that returns nothing", R"js("javascript:void(0)")js"},
    {"data document", R"js("data:text/html,<title>data</title>")js"},
    {"blob document", R"js(URL.createObjectURL(new Blob(["<title>blob</title>"], {type: "text/html"})))js"},
    {"local file", R"js("file:///etc/passwd")js"},
};

// The page's own script runs this (in a block of its own), as a script of a
// mall page would.
bool PageRuns(TWebBrowser& pane, const std::string& script)
{
    const auto ran = RunIn(pane,
                           "const s = document.createElement('script'); s.textContent = "
                               + web::ScriptString("{" + script + "}") + "; document.body.appendChild(s);");
    return ran && ran->ok;
}

bool PageOpens(TWebBrowser& pane, const std::string& address)
{
    return PageRuns(pane, "window.open(" + address + ");");
}

// Every pop-up window in being, nested ones included.
int PopUpWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<TfrmWeb*>(widget) ? 1 : 0;
    return count;
}

// A page of the HOME pane, or of a pop-up window, that asks new windows for
// those addresses gets none, and the program lives on; a web page asked for
// afterwards still opens as ever.
TEST_F(OrdaloHomePane, NewWindowsForScriptsAndLocalDocumentsAreRefused)
{
    const std::string notice = mall.url() + "/popup/notice.do";
    ASSERT_TRUE(Load(*form.webStart, mall.url() + "/"));
    for (const RefusedWindow& refused : kRefusedWindows) {
        SCOPED_TRACE(refused.what);
        ASSERT_TRUE(PageOpens(*form.webStart, refused.address));
        ASSERT_TRUE(WaitForPostedEvents());
        EXPECT_EQ(PopUpWindows(), 0);
    }
    // A window the page asks for afterwards comes after any of those would
    // have: then there is that one alone.
    ASSERT_TRUE(PageOpens(*form.webStart, "'/popup/notice.do'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb && Shows(frmWeb->webStart, notice); }, kPanePatience));
    EXPECT_EQ(PopUpWindows(), 1);

    const QPointer<TfrmWeb> shared = frmWeb;
    for (const RefusedWindow& refused : kRefusedWindows) {
        SCOPED_TRACE(refused.what);
        ASSERT_TRUE(PageOpens(*shared->webStart, refused.address));
        ASSERT_TRUE(WaitForPostedEvents());
        EXPECT_EQ(PopUpWindows(), 1);
    }
    ASSERT_TRUE(PageOpens(*shared->webStart, "'/popup/notice.do'"));
    const auto showsNotice = [&] {
        for (const TfrmWeb* nested : shared->findChildren<TfrmWeb*>(Qt::FindDirectChildrenOnly))
            if (Shows(nested->webStart, notice))
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil(showsNotice, kPanePatience));
    EXPECT_EQ(PopUpWindows(), 2);
    EXPECT_EQ(shared->findChildren<TfrmWeb*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(frmWeb, shared.data());
    EXPECT_EQ(shared->webStart->LocationURL(), notice);
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
}

// What pages do with a window they open without an address, or with an
// empty or a blank one: send it to a page, or write into it. Writing into a
// new window before a web page has come into it is what ended the program.
struct BlankWindowUse {
    const char* what;
    const char* script;
    bool showsNotice; // the shared pop-up window shows the notice page
};
const BlankWindowUse kBlankWindowUses[] = {
    {"no address, then sent to a page", "const w = window.open(); w.location.href = '/popup/notice.do';", true},
    {"empty address, named, then a form's target",
     "window.open('', 'notice'); const f = document.createElement('form'); f.action = '/popup/notice.do';"
     " f.target = 'notice'; document.body.appendChild(f); f.submit();",
     true},
    {"written into, then sent to a page",
     "const w = window.open(''); w.document.write('<p>wait</p>'); w.location.href = '/popup/notice.do';", true},
    {"blank address, written into",
     "const w = window.open('about:blank'); w.document.write('<p>x</p>'); w.document.close();", false},
    {"no address, its body filled", "const w = window.open(); w.document.body.innerHTML = '<p>x</p>';", false},
    {"web page written into before it came", "const w = window.open('/popup/notice.do'); w.document.write('<p>x</p>');",
     false},
};

TEST_F(OrdaloHomePane, PagesUseTheirBlankWindowsWithoutEndingTheProgram)
{
    // The notice page, with the empty query a form adds.
    const auto showsNotice = [&] {
        return frmWeb && !frmWeb->webStart->Busy()
            && frmWeb->webStart->LocationURL().rfind(mall.url() + "/popup/notice.do", 0) == 0;
    };
    ASSERT_TRUE(Load(*form.webStart, mall.url() + "/"));
    for (const BlankWindowUse& use : kBlankWindowUses) {
        SCOPED_TRACE(use.what);
        ASSERT_TRUE(PageRuns(*form.webStart, use.script));
        // A window asked for afterwards shows its page: a window shown with
        // the written document would have been drawn before it.
        if (!use.showsNotice) {
            ASSERT_TRUE(PageOpens(*form.webStart, "'/popup/notice.do'"));
        }
        EXPECT_TRUE(QTest::qWaitFor(showsNotice, kPanePatience));
        delete frmWeb;
        frmWeb = nullptr;
    }
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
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
        // Whatever the window did with it has been done, and the page
        // still answers.
        ASSERT_TRUE(WaitForPostedEvents());
        EXPECT_EQ(ValueIn(*pane, "return location.href;"), mall.url() + "/popup/notice.do");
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
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ValueIn(*form.webCont, "return document.body.style.border;") == "none"; }, kPanePatience));
    }
}

} // namespace
} // namespace ordalo::test
