#include "LoopbackServer.h"
#include "gui/web/Unit_Web.h"
#include "platform/app/TestBoxes.h"
#include "platform/web/TWebBrowser.h"
#include "platform/web/WebDocumentError.h"
#include "support/MallServer.h"
#include "support/PaneWait.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

namespace ordalo::test {
namespace {

// Runs a script in a pane's page and waits until it has run.
bool Ran(TWebBrowser& pane, const std::string& functionBody)
{
    const auto result = RunIn(pane, functionBody);
    return result && result->ok;
}

// The pop-up windows that a pop-up window's pages opened.
QList<TfrmWeb*> NestedWindows(TfrmWeb& window)
{
    return window.findChildren<TfrmWeb*>(Qt::FindDirectChildrenOnly);
}

// Every pop-up window in being, the nested ones included.
QList<TfrmWeb*> PopUpWindows()
{
    QList<TfrmWeb*> all;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TfrmWeb*>(widget))
            all.push_back(window);
    return all;
}

// The HOME pane as the main window wires it: its pages' new windows go into
// the shared pop-up window. Every pop-up window goes at the end.
class HomePane : public ::testing::Test {
protected:
    // Shows the HOME pane with the page at url.
    bool showHome(const std::string& url)
    {
        EnsureMainForm();
        home.resize(400, 300);
        home.show();
        home.OnNewWindow2 = [](TWebBrowser*& target, bool&) { target = SharedWebWindowPane(); };
        return Load(home, url);
    }

    // Every window goes, with the windows it opened.
    void TearDown() override
    {
        // The nested ones go with the windows that own them: only the
        // windows without an owner are freed, each once.
        QList<TfrmWeb*> owners;
        for (TfrmWeb* window : PopUpWindows())
            if (!window->parentWidget())
                owners.push_back(window);
        qDeleteAll(owners);
        frmWeb = nullptr;
    }

    TWebBrowser home;
};

// Pages of the stand-in mall open the windows.
class WebWindow : public HomePane {
protected:
    void SetUp() override { ASSERT_TRUE(showHome(mall.url() + "/")); }

    MallServer mall{MallServer::Options(catalogueFixture())};
};

TEST_F(WebWindow, SharedWindowTakesTheHomePanesWindowsAndNestedOnesTheirOwn)
{
    const std::string notice = mall.url() + "/popup/notice.do";
    // Until a page's title arrives.
    EXPECT_EQ(std::make_unique<TfrmWeb>()->windowTitle().toStdString(), "frmWeb");

    // The start page's button opens the shared window with the page's title.
    ASSERT_TRUE(Ran(home, "document.getElementById('popupButton').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb && Shows(frmWeb->webStart, notice); }, kPanePatience));
    const QPointer<TfrmWeb> shared = frmWeb;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shared->windowTitle() == QStringLiteral("공지 팝업"); }, kPanePatience));
    EXPECT_TRUE(shared->isVisible());
    EXPECT_EQ(shared->parentWidget(), nullptr);
    // Frame included (the offscreen display frames a window too).
    EXPECT_EQ(shared->frameGeometry().size(), QSize(716, 485));
    EXPECT_LT(shared->size().height(), 485);

    // A second window of the HOME pane replaces its page.
    ASSERT_TRUE(Ran(home, "window.open('/service/dlvrIntro.do');"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shows(shared->webStart, mall.url() + "/service/dlvrIntro.do"); }, kPanePatience));
    EXPECT_EQ(frmWeb, shared.data());
    EXPECT_TRUE(NestedWindows(*shared).empty());

    // A window that the shared window's page opens is a window of its own,
    // owned by the shared one and not stored.
    ASSERT_TRUE(Ran(*shared->webStart, "window.open('/popup/notice.do');"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return NestedWindows(*shared).size() == 1 && Shows(NestedWindows(*shared)[0]->webStart, notice); },
        kPanePatience));
    const QPointer<TfrmWeb> nested = NestedWindows(*shared)[0];
    EXPECT_TRUE(nested->isVisible());
    EXPECT_EQ(frmWeb, shared.data());

    // Its page closes it: the window goes, and frmWeb is cleared although
    // the shared window stays open.
    ASSERT_TRUE(Ran(*nested->webStart, "document.getElementById('close').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nested.isNull(); }, kPanePatience));
    EXPECT_EQ(frmWeb, nullptr);
    ASSERT_FALSE(shared.isNull());
    EXPECT_TRUE(shared->isVisible());

    // The next window of the HOME pane therefore opens a new shared window.
    ASSERT_TRUE(Ran(home, "window.open('/popup/notice.do');"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb && Shows(frmWeb->webStart, notice); }, kPanePatience));
    EXPECT_NE(frmWeb, shared.data());

    // Closing the former shared window frees the windows it opened with it.
    ASSERT_TRUE(Ran(*shared->webStart, "window.open('/popup/notice.do');"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return NestedWindows(*shared).size() == 1; }, kPanePatience));
    const QPointer<TfrmWeb> second = NestedWindows(*shared)[0];
    const QPointer<TfrmWeb> current = frmWeb;
    shared->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shared.isNull(); }, kPanePatience));
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(current.isNull());
}

// Pages that open windows in a loop get a handful of pop-up windows at once
// and no more; once one has gone, a page may open one again.
TEST_F(WebWindow, PagesOpeningWindowsInALoopGetAHandful)
{
    const std::string loop = "for (let i = 0; i < 10; ++i) window.open('/popup/notice.do');";
    ASSERT_TRUE(Ran(home, "window.open('/popup/notice.do');"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb && Shows(frmWeb->webStart, mall.url() + "/popup/notice.do"); },
                                kPanePatience));
    EXPECT_EQ(PopUpWindows().size(), 1);

    ASSERT_TRUE(Ran(*frmWeb->webStart, loop));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PopUpWindows().size() == TfrmWeb::kMaxWindows; }, kPanePatience));
    // A window that the shared one opened gets none either.
    TfrmWeb* nested = NestedWindows(*frmWeb).back();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shows(nested->webStart, mall.url() + "/popup/notice.do"); }, kPanePatience));
    ASSERT_TRUE(Ran(*nested->webStart, loop));
    // The engine asks for each window before the script's answer comes.
    ASSERT_TRUE(WaitForPostedEvents());
    EXPECT_EQ(PopUpWindows().size(), TfrmWeb::kMaxWindows);
    EXPECT_FALSE(TfrmWeb::MayOpenAnother());

    const QPointer<TfrmWeb> first = NestedWindows(*frmWeb).front();
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, kPanePatience));
    EXPECT_EQ(PopUpWindows().size(), TfrmWeb::kMaxWindows - 1);
    ASSERT_TRUE(Ran(home, "window.open('/popup/notice.do');"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmWeb != nullptr; }, kPanePatience));
    EXPECT_EQ(PopUpWindows().size(), TfrmWeb::kMaxWindows);
}

// The "loading..." idiom of payment pages: the page opens a blank window,
// writes into it or not, and sends it to a web page a moment later, from its
// own script. Run from the HOME pane's page and from a pop-up window's page,
// round after round: every web page shows in its window, and the program
// lives through it (the engine ended it when a view took a blank window
// written into while its navigation was being decided).
class BlankPopUp : public HomePane {
protected:
    void SetUp() override { ASSERT_TRUE(showHome(server.url("/opener"))); }

    // Has the page in pane open a window and send it to path, after writing
    // into it when write is set.
    static bool OpenLoadingWindow(TWebBrowser& pane, const std::string& path, bool write)
    {
        const std::string idiom = std::string("var w = window.open('');")
            + (write ? " w.document.write('<b>x</b>');" : "") + " setTimeout(() => w.location = '" + path + "', 300);";
        return Ran(pane,
                   "var s = document.createElement('script'); s.textContent = \"" + idiom
                       + "\"; document.body.appendChild(s);");
    }

    // pane shows url with its view, and the document is the web page's.
    static bool ShowsWebPage(TWebBrowser* pane, const std::string& url)
    {
        return Shows(pane, url) && pane->findChild<QWebEngineView*>()->isVisible()
            && ValueIn(*pane, "return document.body.innerText;") == "a";
    }

    static constexpr int kRounds = 12; // per opener

    LoopbackServer server{[](httplib::Server& s) {
        const auto page = [&s](const std::string& path, const std::string& html) {
            s.Get(path,
                  [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
        };
        page("/opener", "<html><body>opener</body></html>");
        page("/a", "<html><head><title>a</title></head><body>a</body></html>");
    }};
};

TEST_F(BlankPopUp, EveryWebPageShowsWhetherTheOpenerWroteIntoTheWindowOrNot)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("HOME, round " + std::to_string(round));
        const std::string path = "/a?home=" + std::to_string(round);
        ASSERT_TRUE(OpenLoadingWindow(home, path, round % 2 == 0));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return frmWeb && ShowsWebPage(frmWeb->webStart, server.url(path)); }, kPanePatience));
        EXPECT_TRUE(frmWeb->isVisible());
    }

    // The shared window's page opens windows of its own.
    const QPointer<TfrmWeb> shared = frmWeb;
    ASSERT_TRUE(Load(*shared->webStart, server.url("/opener")));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("pop-up window, round " + std::to_string(round));
        const std::string path = "/a?popup=" + std::to_string(round);
        ASSERT_TRUE(OpenLoadingWindow(*shared->webStart, path, round % 2 == 0));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return NestedWindows(*shared).size() == 1
                    && ShowsWebPage(NestedWindows(*shared)[0]->webStart, server.url(path));
            },
            kPanePatience));
        const QPointer<TfrmWeb> nested = NestedWindows(*shared)[0];
        EXPECT_TRUE(nested->isVisible());
        nested->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nested.isNull(); }, kPanePatience));
    }
}

// A document operation that nobody waits for ends in the application's
// error dialog when the pane holds no document.
TEST(PaneErrors, PressOnAPaneWithoutDocumentShowsTheErrorDialog)
{
    TestBoxes boxes;
    TWebBrowser pane;
    pane.ClickInputsWithSource("http://127.0.0.1:1/images/renew/button/ordalo_buy.gif");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Shown.empty(); }, kPanePatience));
    EXPECT_EQ(boxes.Shown[0].kind, ShownBox::Kind::ErrorDialog);
    EXPECT_NE(boxes.Shown[0].text.find(web::kNoDocumentError), std::string::npos) << boxes.Shown[0].text;
}

} // namespace
} // namespace ordalo::test
