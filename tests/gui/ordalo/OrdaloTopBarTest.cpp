#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "StartUpServers.h"
#include "foundation/Cp949.h"
#include "foundation/MD_Const.h"
#include "mall/MallReply.h"
#include "mall/MallReplyValues.h"
#include "ordering/NoticeText.h"
#include "platform/app/TestBoxes.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TSplitter.h"
#include "support/HostileText.h"
#include "support/PaneWait.h"
#include "support/Wait.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace ordalo::test {
namespace {

const char* const kMallUrl = "http://127.0.0.1:1";

// A login reply with two notices: an empty one before a filled one, and a
// third that the count leaves out.
const std::string kNoticesReply =
    "<HTML><BODY>0000</RESULT_CODE><USER_ID>pharm01</USER_ID>"
    "<NOTICE1></NOTICE1><NOTICE1_URL>http://127.0.0.1:1/notice/1</NOTICE1_URL>"
    "<NOTICE2>반품 접수 안내</NOTICE2><NOTICE2_URL>http://127.0.0.1:1/notice/2?no=2</NOTICE2_URL>"
    "<NOTICE3>마지막 공지</NOTICE3></BODY></HTML>";

// The main window shown, its HOME pane writing down every address it is
// asked to open and opening none; the outside browser a script that writes
// down its arguments.
class OrdaloTopBar : public ::testing::Test {
protected:
    OrdaloTopBar()
    {
        form.tmAdv->stop();
        // The creation handler chose the desktop's browser.
        IEPath = browser.string();
        writeFile(browser,
                  "#!/bin/sh\n"
                  "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\"\n"
                  "mv \"$0.tmp\" '"
                      + started.string() + "'\n");
        std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
        window.MallUrl() = kMallUrl;
        form.webStart->OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
            asked.push_back(url);
            cancel = true;
        };
        form.pcDrug->OnChange = [this](QObject*) { ++pageChanges; };
    }

    // Shown, its first activation over (no sign-in: no start-up).
    void SetUp() override
    {
        form.move(0, 0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kPatience));
        ASSERT_FALSE(window.FirstActivate());
    }

    ~OrdaloTopBar() override
    {
        EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
        IEPath.clear();
        form.hide();
    }

    // The arguments the outside browser was started with, once it was.
    std::string outsideStart()
    {
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(started); }, kPanePatience))
            return "(not started)";
        const std::string arguments = readFile(started);
        std::filesystem::remove(started);
        return arguments;
    }

    std::vector<QWidget*> areas() const { return {form.pnlRight, form.Splitter1, form.Splitter4, form.pnlCartA}; }

    TestBoxes boxes;
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
    std::filesystem::path browser = rig.programDir() / "web browser";
    std::filesystem::path started = rig.programDir() / "started";
    std::vector<std::string> asked;
    int pageChanges = 0;
};

using Press = std::function<void(TfrmOrdalo&)>;

Press Click(QToolButton* TfrmOrdalo::*button)
{
    return [button](TfrmOrdalo& form) { (form.*button)->click(); };
}

Press ClickLabel(TClickLabel* TfrmOrdalo::*label)
{
    return [label](TfrmOrdalo& form) { QTest::mouseClick(form.*label, Qt::LeftButton); };
}

Press Choose(const char* item)
{
    return [item](TfrmOrdalo& form) { form.findChild<QAction*>(QString::fromUtf8(item))->trigger(); };
}

struct TopBarCase {
    const char* name;
    Press press;
    std::string address = {};           // the HOME pane is asked to open it; empty: none
    QMenu* TfrmOrdalo::*menu = nullptr; // shown under its button
    std::string outside = {};           // the outside browser's one argument
    bool homeAlone = true;              // HOME shown, without the page-change handler; the panels hidden
};

const std::string kLegalAddress = std::string(StartUpServers::kLegalUrl)
    + "/index.asp?memberid=pharm%2601&membername=%B1%E8%20%22%BF%C2%22%20%B9%C2&memberemail=a%2Bb%40x.kr"
      "&s_value=#"
    + StartUpServers::kMallDomain;

const TopBarCase kCases[] = {
    {"spCart", Click(&TfrmOrdalo::spCart), std::string(kMallUrl) + "/cart/cartList.do"},
    {"spTrans", Click(&TfrmOrdalo::spTrans), std::string(kMallUrl) + "/service/dlvrIntro.do"},
    {"spSeller", Click(&TfrmOrdalo::spSeller), std::string(kMallUrl) + "/service/supplyNotice.do"},
    {"spCard", Click(&TfrmOrdalo::spCard), std::string(kMallUrl) + "/event/introEvent.do?eventId=partnerinfo"},
    {"spNoteItem", Click(&TfrmOrdalo::spNoteItem),
     std::string(kMallUrl) + "/mypage/userwishgoods/userWishGoodsList.do"},
    {"spSelling", Click(&TfrmOrdalo::spSelling),
     std::string(kMallUrl) + "/splservice/sellingPrice/sellingPriceList.do"},
    {"spGoodsInfo", Click(&TfrmOrdalo::spGoodsInfo),
     std::string(kMallUrl) + "/splservice/pharmHistory/pharmHistoryList.do"},
    {"spSearch", Click(&TfrmOrdalo::spSearch), std::string(kMallUrl) + "/search/searchDrug.do"},
    {"spReTurn", Click(&TfrmOrdalo::spReTurn), "", &TfrmOrdalo::pmReTurn},
    {"spOpService", Click(&TfrmOrdalo::spOpService), "", &TfrmOrdalo::pmOpService},
    {"spCustomer", Click(&TfrmOrdalo::spCustomer), "", &TfrmOrdalo::pmCustomer},
    {"spFAQ", Click(&TfrmOrdalo::spFAQ), "", &TfrmOrdalo::pmFAQ},
    {"spMyPage", Click(&TfrmOrdalo::spMyPage), "", &TfrmOrdalo::pmMyPage},
    {"spPrice", Click(&TfrmOrdalo::spPrice), "", &TfrmOrdalo::pmPrice},
    {"spGrOrder", Click(&TfrmOrdalo::spGrOrder), "", &TfrmOrdalo::pmGrOrder},
    {"spEvent", Click(&TfrmOrdalo::spEvent), "", &TfrmOrdalo::pmEvent},
    {"spRemote", Click(&TfrmOrdalo::spRemote), "", nullptr,
     std::string(StartUpServers::kAgentUrl) + "/QuvoAppAgentSetup.exe"},
    {"the notice now scrolling", ClickLabel(&TfrmOrdalo::lbAdv), "http://127.0.0.1:1/notice/2?no=2"},
    {"a banner click", [](TfrmOrdalo& form) { form.spCartClick(form.spTop); },
     std::string(kMallUrl) + "/event/introEvent.do?eventId=partnerinfo&x=%22"},
    {"lbCartInfo", ClickLabel(&TfrmOrdalo::lbCartInfo), ""},
    {"spSale, hidden, opens nothing", Click(&TfrmOrdalo::spSale), ""},
    {"a sender of no row", [](TfrmOrdalo& form) { form.spCartClick(form.btDel); }, ""},
    // The menu items open their page and leave the page and the panels.
    {"pmReTurn3", Choose("pmReTurn3"), std::string(kMallUrl) + "/mypage/goodsReturnInfo/goodsReturnInfoListFront.do",
     nullptr, "", false},
    {"pmOpService8", Choose("pmOpService8"), std::string(kMallUrl) + "/event/introEvent.do?eventId=lumomall1103",
     nullptr, "", false},
    {"pmCustomer1", Choose("pmCustomer1"), std::string(kMallUrl) + "/bbs/customer/noticeList.do?tabFlag=Ordalo",
     nullptr, "", false},
    {"pmFAQ5", Choose("pmFAQ5"), std::string(kMallUrl) + "/bbs/customer/faqList.do?prvCd=500", nullptr, "", false},
    {"pmFAQ6", Choose("pmFAQ6"), std::string(kMallUrl) + "/bbs/customer/faqList.do?prvCd=700", nullptr, "", false},
    {"pmFAQ7", Choose("pmFAQ7"), std::string(kMallUrl) + "/bbs/customer/faqList.do?prvCd=800", nullptr, "", false},
    {"pmFAQ8", Choose("pmFAQ8"), std::string(kMallUrl) + "/bbs/customer/faqList.do?prvCd=600", nullptr, "", false},
    {"pmMyPage7", Choose("pmMyPage7"),
     std::string(kMallUrl) + "/mypage/transactionledger/transactionLedgerForm.do?bioYn=Y", nullptr, "", false},
    {"pmMyPage18", Choose("pmMyPage18"), std::string(kMallUrl) + "/mypage/member/modify.do", nullptr, "", false},
    {"pmPrice2", Choose("pmPrice2"), std::string(kMallUrl) + "/ordalo/goodsSpecialList.do?ctgCd=HTC", nullptr, "",
     false},
    {"pmGrOrder4", Choose("pmGrOrder4"), std::string(kMallUrl) + "/groupPurchase/goodsGpList.do?ctgCd=YTC", nullptr, "",
     false},
    {"pmEvent1", Choose("pmEvent1"), std::string(kMallUrl) + "/promotion/promotionList.do", nullptr, "", false},
    {"pmOpService4", Choose("pmOpService4"), "", nullptr, kLegalAddress, false},
};

// Each button, label and menu item: the page the HOME pane is asked for, the
// menu shown under its button, or the outside browser started with the one
// address; every press of the top bar (a menu button, a label, a sender of
// no row included) then shows the HOME page without running the page-change
// handler and hides the right-hand and cart panels; a menu item leaves both.
TEST_F(OrdaloTopBar, EachSenderOpensItsPage)
{
    window.XmlMode() = MallReplyKind::Login;
    ASSERT_TRUE(window.ParseMallReply(Utf8ToCp949(kNoticesReply)));
    window.AdIndex() = 1;
    window.BannerUrl() = std::string(kMallUrl) + "/event/introEvent.do?eventId=partnerinfo&x=\"";
    // The legal site gets the user's values whatever they hold.
    UserChk.User_ID = "pharm&01";
    UserChk.User_NM = "김 \"온\" 뮤";
    UserChk.EMail = "a+b@x.kr";

    for (const TopBarCase& c : kCases) {
        SCOPED_TRACE(c.name);
        form.pcDrug->SetActivePageIndex(1);
        for (QWidget* area : areas())
            area->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.webStart->Busy(); }, kPanePatience));
        asked.clear();
        pageChanges = 0;

        c.press(form);

        // Asked at once, opened later.
        EXPECT_EQ(form.webStart->Busy(), !c.address.empty());
        if (!c.address.empty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, kPanePatience));
            EXPECT_EQ(asked, std::vector<std::string>{c.address});
        }
        for (QMenu* menu : form.findChildren<QMenu*>()) {
            const bool expected = c.menu && menu == form.*c.menu;
            EXPECT_EQ(menu->isVisible(), expected) << menu->objectName().toStdString();
            if (!expected)
                continue;
            // Below the button's lower edge, as far from the window's left
            // edge as the button is from the bar's.
            const QToolButton* button = form.pnlTop->findChild<QToolButton*>(QString::fromUtf8(c.name));
            EXPECT_EQ(
                menu->pos(),
                QPoint(form.frameGeometry().x() + button->x(), button->mapToGlobal(QPoint(0, button->height())).y()));
            menu->hide();
        }
        if (!c.outside.empty()) {
            EXPECT_EQ(outsideStart(), "1\n" + c.outside + "\n");
        }
        EXPECT_EQ(form.pcDrug->ActivePageIndex(), c.homeAlone ? 0 : 1);
        EXPECT_EQ(pageChanges, 0);
        for (QWidget* area : areas())
            EXPECT_EQ(area->isHidden(), c.homeAlone) << area->objectName().toStdString();
    }
}

// A click on the ticker while the welcome text scrolls asks the HOME pane
// for an empty address: a blank page.
TEST_F(OrdaloTopBar, WelcomeTextOpensABlankPage)
{
    QTest::mouseClick(form.lbAdv, Qt::LeftButton);
    EXPECT_TRUE(form.webStart->Busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(form.webStart, "about:blank"); }, kPanePatience));
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 0);
}

// After the start-up, whatever the banner pane would open goes to the HOME
// pane as a banner click, once there is a page to go to; before, the banner
// pane opens it itself.
TEST_F(OrdaloTopBar, BannerPaneHandsItsNavigationsToHome)
{
    const std::string banner = std::string(kMallUrl) + "/event/introEvent.do?eventId=partnerinfo";
    struct Rule {
        bool ready;
        std::string bannerUrl;
        bool redirected;
    };
    const Rule rules[] = {{false, banner, false}, {true, "", false}, {false, "", false}, {true, banner, true}};
    for (const Rule& rule : rules) {
        SCOPED_TRACE(std::to_string(rule.ready) + " " + rule.bannerUrl);
        form.pcDrug->SetActivePageIndex(1);
        window.BannerReady() = rule.ready;
        window.BannerUrl() = rule.bannerUrl;
        bool cancel = false;
        form.wbAddTopBeforeNavigate2(form.wbAddTop, "http://127.0.0.1:1/elsewhere", cancel);
        EXPECT_EQ(cancel, rule.redirected);
        EXPECT_EQ(form.webStart->Busy(), rule.redirected);
        EXPECT_EQ(form.pcDrug->ActivePageIndex(), rule.redirected ? 0 : 1);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, kPanePatience));
    EXPECT_EQ(asked, std::vector<std::string>{banner});
}

// A banner that the login reply names as a local page or picture, or as a
// script, is not shown: the banner pane opens nothing and no page is written.
TEST_F(OrdaloTopBar, ABannerOutsideTheWebIsNotShown)
{
    const std::filesystem::path local = rig.programDir() / "leak.htm";
    writeFile(local, "<script>document.title = 'ran';</script>");
    for (const std::string& path : {local.string(), "file://" + local.string(), (rig.programDir() / "top.gif").string(),
                                    std::string("javascript:alert(1)//.htm"), std::string("top.Swf")}) {
        SCOPED_TRACE(path);
        window.ShowBanner(path);
        EXPECT_FALSE(form.wbAddTop->Busy());
        EXPECT_EQ(form.wbAddTop->LocationURL(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(rig.programDir() / "imgGr.htm"));
    EXPECT_FALSE(std::filesystem::exists(rig.programDir() / "imgCard.htm"));
}

// The ticker moves the notice one pixel to the left per tick; once it has
// left the panel, a notice starts at the panel's right edge: the welcome
// text while the login reply gave none, else one of the notices counted,
// the empty one included and the one after them never.
TEST_F(OrdaloTopBar, TickerScrollsOneNoticeAfterAnother)
{
    const int panel = form.pnlAdv->width();
    ASSERT_GT(panel, 0);
    const std::string design = form.lbAdv->Caption();

    // Ticks until a notice starts; a pass takes the panel's width and the
    // label's.
    const auto pass = [&] {
        for (int ticks = 1; ticks <= 10 * panel; ++ticks) {
            const int before = window.AdPos();
            form.tmAdvTimer(form.tmAdv);
            if (window.AdPos() > before)
                return ticks;
        }
        return -1;
    };

    EXPECT_EQ(window.AdPos(), 0);
    const int designWidth = form.lbAdv->width();
    form.tmAdvTimer(form.tmAdv);
    EXPECT_EQ(form.lbAdv->x(), -1);
    EXPECT_EQ(form.lbAdv->Caption(), design);
    EXPECT_EQ(pass(), designWidth);
    EXPECT_EQ(form.lbAdv->Caption(), "Ordalo 쇼핑몰에 오신 것을 환영합니다.");
    EXPECT_EQ(window.AdIndex(), 0);
    EXPECT_EQ(form.lbAdv->x(), panel - 1);
    EXPECT_EQ(form.lbAdv->width(), form.lbAdv->sizeHint().width());
    const int welcomeWidth = form.lbAdv->width();
    EXPECT_EQ(pass(), panel + welcomeWidth);
    EXPECT_EQ(window.AdIndex(), 0);

    window.XmlMode() = MallReplyKind::Login;
    ASSERT_TRUE(window.ParseMallReply(Utf8ToCp949(kNoticesReply)));
    ASSERT_EQ(window.AdCount(), 2);
    int width = welcomeWidth;
    std::set<std::string> shown;
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(pass(), panel + width);
        ASSERT_LT(window.AdIndex(), 2);
        EXPECT_EQ(form.lbAdv->Caption(), window.AdText(window.AdIndex()));
        EXPECT_EQ(window.AdCurrent(), window.AdText(window.AdIndex()));
        shown.insert(form.lbAdv->Caption());
        width = form.lbAdv->width();
        EXPECT_EQ(width, form.lbAdv->sizeHint().width());
    }
    EXPECT_EQ(shown.count("마지막 공지"), 0u);
}

// A notice is drawn as the text it is: markup in it is shown, not read, so
// a picture it names is never loaded and the window goes on.
TEST_F(OrdaloTopBar, NoticesScrollAsTheirText)
{
    FifoWatch fifo;
    const std::size_t residentBefore = ResidentBytes();
    for (const HostileText& hostile : PictureTexts(fifo)) {
        SCOPED_TRACE(hostile.name);
        // Each notice comes in the one login reply of a run, as the only
        // notice counted: the ticker shows none other.
        window.AdCount() = 0;
        window.XmlMode() = MallReplyKind::Login;
        ASSERT_TRUE(window.ParseMallReply(Utf8ToCp949("<HTML><BODY>0000</RESULT_CODE><NOTICE1>" + hostile.text
                                                      + "</NOTICE1><NOTICE1_URL>http://127.0.0.1:1/n</NOTICE1_URL>"
                                                        "</BODY></HTML>")));
        ASSERT_EQ(window.AdText(0), hostile.text);
        // Ticks until the notice starts at the panel's right edge.
        for (int ticks = 0; form.lbAdv->Caption() != hostile.text && ticks < 20000; ++ticks)
            form.tmAdvTimer(form.tmAdv);
        ASSERT_EQ(form.lbAdv->Caption(), hostile.text);
        EXPECT_EQ(form.lbAdv->textFormat(), Qt::PlainText);
        EXPECT_GE(form.lbAdv->width(),
                  QFontMetrics(form.lbAdv->font()).horizontalAdvance(QString::fromStdString(hostile.text)));
        form.lbAdv->move(0, form.lbAdv->y());
        form.grab();
        ASSERT_FALSE(fifo.opened()) << "the ticker opened the pipe its notice names";
    }
    EXPECT_LT(ResidentBytes(), residentBefore + 200 * 1024 * 1024);
}

TEST_F(OrdaloTopBar, ALongNoticeIsCutInTheTicker)
{
    // Two megabytes of one notice: the reader keeps its beginning, of the
    // longest value a reply keeps, and the ticker shows less of that, cut.
    std::string notice = "공지";
    while (notice.size() < 2 * 1024 * 1024)
        notice += " 공지 사항";
    window.XmlMode() = MallReplyKind::Login;
    ASSERT_TRUE(window.ParseMallReply(
        Utf8ToCp949("<HTML><BODY>0000</RESULT_CODE><NOTICE1>" + notice + "</NOTICE1></BODY></HTML>")));
    const std::string kept = window.AdText(0);
    // Compared as truth values: a failure must not print two megabytes.
    ASSERT_TRUE(notice.starts_with(kept));
    ASSERT_LE(Cp949Length(kept), kMaxValueBytes);
    for (int ticks = 0; window.AdCurrent() != kept && ticks < 20000; ++ticks)
        form.tmAdvTimer(form.tmAdv);
    ASSERT_TRUE(window.AdCurrent() == kept);
    const QString caption = QString::fromStdString(form.lbAdv->Caption());
    EXPECT_EQ(caption.size(), static_cast<qsizetype>(kMaxTickerChars + 1));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(kept.starts_with(form.lbAdv->Caption().substr(0, form.lbAdv->Caption().size() - 3)));
    EXPECT_LE(form.lbAdv->width(), QFontMetrics(form.lbAdv->font()).horizontalAdvance(caption) + 10);
}

} // namespace
} // namespace ordalo::test
