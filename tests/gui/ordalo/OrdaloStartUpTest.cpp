#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "StartUpServers.h"
#include "foundation/MD_Const.h"
#include "foundation/SiteSettings.h"
#include "foundation/SqlQuoting.h"
#include "gui/login/Unit_login.h"
#include "mall/MallReply.h"
#include "platform/app/TestBoxes.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdException.h"
#include "platform/http/IdHTTP.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "refresh/FileServerUpdate.h"
#include "support/PaneWait.h"
#include "support/ScopedScreenHooks.h"
#include "support/Wait.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace ordalo::test {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The first activation as the program runs it: the main window shown (its
// showing and activation events run the start-up), the login window made by
// the program block's wiring and driven as a pharmacist would, against the
// stand-in mall and the FTP server.
class OrdaloStartUp : public ::testing::Test {
protected:
    OrdaloStartUp()
    {
        std::filesystem::copy_file(servers.unzipLibrary, rig.programDir() / "UnzDll.dll");
        servers.mall.setScenarios({});
        servers.ftp.clearRetrieved();
        m_requestsBefore = servers.mall.requests().size();
        login.DoCreate();
        login.Host.WebLogin = [this](const std::string& id, const std::string& pwd) { return form.WebLogin(id, pwd); };
        login.Host.CloseMainWindow = [this] { form.close(); };
        frmLogin = &login;
    }

    ~OrdaloStartUp() override
    {
        frmLogin = nullptr;
        form.hide();
    }

    // Shows the main window; once the login window shows, signs in with
    // `password` and, when the login window is still open afterwards (a
    // refusal, no reply), leaves it with Esc. Returns when the start-up has
    // ended.
    void startUp(const std::string& password)
    {
        bool shown = false;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, &login, [&] {
            if (!login.isVisible())
                return;
            if (!shown) {
                shown = true;
                login.EditID->SetText(StartUpServers::kUser);
                login.EditPwd->SetText(password);
                login.Button1Click(login.spLogin);
            } else {
                QTest::keyClick(login.EditID, Qt::Key_Escape);
            }
        });
        driver.start();
        form.show();
        // Qt's own checks would end this helper unseen by GoogleTest.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !login.isVisible(); }, 30000));
    }

    // Requests the client made of the mall during the test: method and path
    // (query left off).
    std::vector<std::string> mallRequests() const
    {
        std::vector<std::string> out;
        const auto all = servers.mall.requests();
        for (std::size_t i = m_requestsBefore; i < all.size(); ++i)
            if (all[i].target.rfind("/test/", 0) != 0)
                out.push_back(all[i].method + " " + all[i].target.substr(0, all[i].target.find('?')));
        return out;
    }

    int goodsRows() const { return std::stoi(rig.rows("SELECT count(*) FROM Goods_Info")); }

    StartUpServers& servers = startUpServers();
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
    TfrmLogin login{[] { return true; }};

private:
    std::size_t m_requestsBefore = 0;
};

// Signed in: the catalogue comes over FTP, verified, and is imported with the
// hub goods marked again; the cart list goes out with the sign-in cookie; the
// supplier and category lists, the boxes and the ticker are set and the HOME
// pane shows the mall's start page signed in.
TEST_F(OrdaloStartUp, AcceptedSignInRunsTheWholeStartUp)
{
    TestBoxes boxes;
    startUp(StartUpServers::kPassword);

    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
    EXPECT_TRUE(UserChk.LoginOK);
    EXPECT_FALSE(window.FirstActivate());
    EXPECT_TRUE(window.BannerReady());
    EXPECT_TRUE(contains(servers.ftp.retrieved(), "ordalo.zip"));
    // Imported whole, then cut down to what the signed-in pharmacy may see.
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Master"), std::to_string(servers.catalogue.masters));
    EXPECT_GT(goodsRows(), 0);
    EXPECT_LT(goodsRows(), servers.catalogue.offers);
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info g JOIN Seller_Info s ON g.Seller_CD = s.Seller_CD WHERE "
                       "(s.SELLER_TYPE_CD = '30' AND g.Seller_CD NOT IN (SELECT SELLER_CD FROM Seller_Info_Area "
                       "WHERE SELLER_BASE_AREA_CD = "
                       + QuotedSql(UserChk.Object_Detail_CD)
                       + ")) OR (s.SELLER_TYPE_CD = '10' AND g.Goods_CD NOT IN (SELECT Goods_CD FROM "
                         "Disp_Goods_Group WHERE USER_GROUP_CD = "
                       + QuotedSql(UserChk.User_Group_CD) + "))"),
              "0");
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Spc_Goods_Info WHERE Goods_Sales_Type = '2'"), "0");
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE = 'Y'"),
              rig.rows("SELECT count(*) FROM Goods_Info WHERE Mono_Chk = 'Y'"));
    EXPECT_FALSE(window.MonoGoodsCodes().empty());
    EXPECT_TRUE(form.pcDrug->isTabVisible(form.pcDrug->indexOf(form.tsMono)));
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 1);

    ASSERT_EQ(form.IdHTTP1->CustomHeaders.size(), 1u);
    const std::string cookieLine = form.IdHTTP1->CustomHeaders.front();
    EXPECT_EQ(cookieLine.rfind("Cookie: ORDALO_SID=", 0), 0u) << cookieLine;
    const auto requests = servers.mall.requests();
    const auto cartList = std::find_if(requests.begin(), requests.end(), [](const MallServer::LoggedRequest& r) {
        return r.target == "/cs/cart/cartList.do";
    });
    ASSERT_NE(cartList, requests.end());
    EXPECT_EQ("Cookie: " + cartList->cookie, cookieLine);
    // The HOME pane asks for the start page with the cookie handed over.
    EXPECT_TRUE(WaitUntil([&] {
        const auto now = servers.mall.requests();
        return std::any_of(now.begin(), now.end(), [&](const MallServer::LoggedRequest& r) {
            return r.method == "GET" && r.target == "/" && "Cookie: " + r.cookie == cookieLine;
        });
    }));

    ASSERT_TRUE(form.sqlSeller->Active());
    form.sqlSeller->First();
    EXPECT_EQ(form.sqlSeller->FieldByName("Name").AsString(), "전체공급업체");
    EXPECT_GT(form.sqlSeller->RecordCount(), 1);
    for (TADOQuery* categories : {form.sqlCTG1, form.sqlCTG2}) {
        ASSERT_TRUE(categories->Active()) << categories->Name();
        EXPECT_EQ(categories->RecNo(), 1);
        EXPECT_EQ(categories->FieldByName("CTG_NM").AsString(), "전체상품");
    }
    for (TwDataCombo* box : {form.cmbItem1, form.cmbItem3, form.cmbItem5, form.cmbItem7})
        EXPECT_EQ(box->Text(), "전체상품");
    for (TwDataCombo* box : {form.cmbSeller, form.cmbSeller1, form.cmbSeller2, form.cmbSeller3})
        EXPECT_EQ(box->Text(), "전체공급업체");
    EXPECT_EQ(rig.rows("SELECT count(*) FROM CTG_Disp WHERE CTG_CD NOT IN (SELECT CTG_CD FROM Goods_Master)"), "0");
    // The login reply's notices: the ticker starts on one of them.
    EXPECT_NE(window.AdCount(), 0);
    bool oneOfThem = false;
    for (int i = 0; i < window.AdCount(); ++i)
        oneOfThem = oneOfThem || window.AdText(i) == window.AdCurrent();
    EXPECT_TRUE(oneOfThem) << window.AdCurrent();
}

// The login reply's picture banner shows in the banner pane, on a page
// written into the program folder, with the mall's picture and without
// scroll bars. After the start-up a
// click on the banner opens its page in the HOME pane, and the banner stays.
TEST_F(OrdaloStartUp, BannerOfTheLoginReplyOpensItsPageInHome)
{
    TestBoxes boxes;
    startUp(StartUpServers::kPassword);
    ASSERT_TRUE(window.BannerReady());
    const std::string page =
        QUrl::fromLocalFile(QString::fromStdString((rig.programDir() / "imgGr.htm").string())).toString().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(form.wbAddTop, page); }, kPanePatience))
        << form.wbAddTop->LocationURL();
    const auto paneSays = [](TWebBrowser* pane, const std::string& script, const std::string& expected) {
        return QTest::qWaitFor([&] { return ValueIn(*pane, script) == expected; }, kPanePatience);
    };
    EXPECT_TRUE(paneSays(form.wbAddTop, "return document.images[0].naturalWidth;", "1"));
    EXPECT_TRUE(paneSays(form.wbAddTop, "return document.body.style.overflowY + ',' + document.body.style.overflowX;",
                         "hidden,hidden"));
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 1);

    const auto clicked = RunIn(*form.wbAddTop, "document.links[0].click();");
    ASSERT_TRUE(clicked && clicked->ok);
    const std::string banner = servers.mall.url() + "/event/introEvent.do?eventId=partnerinfo";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(form.webStart, banner); }, kPanePatience))
        << form.webStart->LocationURL();
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 0);
    EXPECT_EQ(form.wbAddTop->LocationURL(), page);
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
}

// A mall whose login reply names scripts and local paths for its banner link
// and notices gets nothing from the pharmacy: after the start-up, a click on
// the banner and on each notice in turn (the secret file's local path, then
// a script that reads it and sends it to the mall, then its file address)
// opens no local file, and no request of the panes carries the file's text.
TEST_F(OrdaloStartUp, HostileBannerLinkAndNoticesReadNoLocalFile)
{
    TestBoxes boxes;
    const std::string secret = "FtpPassword=planted-secret-" + std::to_string(::getpid());
    const std::filesystem::path secretFile = std::filesystem::absolute(servers.mall.dataDir() / "secret");
    writeFile(secretFile, secret);
    struct Remove {
        std::filesystem::path file;
        ~Remove() { std::filesystem::remove(file); }
    } remove{secretFile};
    servers.mall.setScenarios({"hostile-links"});
    startUp(StartUpServers::kPassword);
    ASSERT_TRUE(window.BannerReady());
    ASSERT_EQ(window.AdCount(), 3);

    // The banner shows its picture, without a link.
    const std::string page =
        QUrl::fromLocalFile(QString::fromStdString((rig.programDir() / "imgGr.htm").string())).toString().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(form.wbAddTop, page); }, kPanePatience))
        << form.wbAddTop->LocationURL();
    EXPECT_EQ(ValueIn(*form.wbAddTop, "return document.links.length;"), "0");
    const auto clicked = RunIn(*form.wbAddTop, "document.querySelector('a').click(); return true;");
    ASSERT_TRUE(clicked && clicked->ok);
    QTest::mouseClick(form.wbAddTop->findChild<QWebEngineView*>()->focusProxy(), Qt::LeftButton, {}, QPoint(100, 30));
    form.spCartClick(form.spTop);

    for (int notice = 0; notice < 3; ++notice) {
        SCOPED_TRACE(notice);
        window.AdIndex() = notice;
        QTest::mouseClick(form.lbAdv, Qt::LeftButton);
        // Done with whatever the click asked of the HOME pane.
        ASSERT_TRUE(WaitUntil([&] { return !form.webStart->Busy(); }));
        EXPECT_NE(form.webStart->LocationURL().rfind("file:", 0), 0u) << form.webStart->LocationURL();
    }
    // A page asked for afterwards loads: whatever the clicks started has run.
    const auto cartPagesLogged = [&] {
        int logged = 0;
        for (const MallServer::LoggedRequest& request : servers.mall.requests())
            logged += request.target.rfind("/cart/cartList.do", 0) == 0 ? 1 : 0;
        return logged;
    };
    const int cartPagesBefore = cartPagesLogged();
    form.spCart->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shows(form.webStart, servers.mall.url() + "/cart/cartList.do"); }, kPanePatience))
        << form.webStart->LocationURL();
    // The mall's log has come as far as that page's request.
    ASSERT_TRUE(WaitUntil([&] { return cartPagesLogged() > cartPagesBefore; }));

    EXPECT_EQ(form.wbAddTop->LocationURL(), page);
    for (const MallServer::LoggedRequest& request : servers.mall.requests()) {
        EXPECT_EQ(request.target.find("planted-secret"), std::string::npos) << request.target;
        EXPECT_NE(request.target.rfind("/leak", 0), 0u) << request.target;
    }
    EXPECT_TRUE(boxes.Shown.empty()) << boxes.Shown.front().text;
}

} // namespace

// Ways the first activation ends early or goes on without the catalogue.
struct StartUpEnd {
    const char* name;
    std::vector<std::string> scenarios;
    std::string password;
    bool blockTemp = false;   // a file named "Temp" stands where the refresh makes its folder
    std::vector<int> answers; // to the program's message boxes
    ShownBox::Kind kind;      // of the first box shown
    std::string message;      // its text, or a part of it
    bool cartListAsked;
    bool catalogueImported;
    bool reachesTheEnd;            // BannerReady
    bool withoutPublicKey = false; // the file server's settings lack a usable FilePublicKey
};

void PrintTo(const StartUpEnd& c, std::ostream* out)
{
    *out << c.name;
}

class OrdaloStartUpEnd : public OrdaloStartUp, public ::testing::WithParamInterface<StartUpEnd> {};

// Nothing after the sign-in runs when it failed; a cart list the mall cannot
// give ends the start-up at that step, with the error in the application's
// error dialog, after the catalogue was imported; a refresh that cannot make
// its folder asks to close the program and, kept open, goes on without a
// catalogue; so does a refresh without a usable public key, after its
// settings error, having fetched nothing.
TEST_P(OrdaloStartUpEnd, StartUpStopsWhereItMust)
{
    const StartUpEnd& c = GetParam();
    servers.mall.setScenarios(c.scenarios);
    if (c.blockTemp)
        writeFile(rig.programDir() / "Temp", "not a folder");
    if (c.withoutPublicKey) {
        SiteSettings site = siteSettings();
        site.apply("[Site]\nFilePublicKey=\n");
        window.UseFileServerSettings(site);
    }
    TestBoxes boxes;
    for (const int answer : c.answers)
        boxes.Answers.push_back(answer);
    startUp(c.password);

    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_EQ(boxes.Shown.front().kind, c.kind);
    EXPECT_NE(boxes.Shown.front().text.find(c.message), std::string::npos) << boxes.Shown.front().text;
    EXPECT_FALSE(window.FirstActivate());
    EXPECT_EQ(window.BannerReady(), c.reachesTheEnd);
    EXPECT_EQ(form.sqlSeller->Active(), c.reachesTheEnd);
    EXPECT_EQ(goodsRows() > 0, c.catalogueImported);
    const std::vector<std::string> requests = mallRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "GET /cs/loginCkCs.do");
    EXPECT_EQ(contains(requests, "POST /cs/cart/cartList.do"), c.cartListAsked);
    EXPECT_EQ(form.IdHTTP1->CustomHeaders.size(), UserChk.LoginOK ? 1u : 0u);
    if (c.withoutPublicKey) {
        EXPECT_TRUE(servers.ftp.retrieved().empty());
    }
}

const StartUpEnd kStartUpEnds[] = {
    {"Refused",
     {},
     "wrong",
     false,
     {},
     ShownBox::Kind::PlainMessage,
     "아이디 또는 비밀번호가 일치하지 않습니다.",
     false,
     false,
     false},
    {"NoReplyWithinTheWait",
     {"slow-signin"},
     StartUpServers::kPassword,
     false,
     {},
     ShownBox::Kind::PlainMessage,
     kNoLoginReplyMessage,
     false,
     false,
     false},
    {"CartListFails",
     {"http-error"},
     StartUpServers::kPassword,
     false,
     {},
     ShownBox::Kind::ErrorDialog,
     "",
     true,
     true,
     false},
    {"TempBlockedAndKeptOpen",
     {},
     StartUpServers::kPassword,
     true,
     {1, 2},
     ShownBox::Kind::MessageBox,
     FileServerUpdate::kNoTempFolderMessage,
     true,
     false,
     true},
    {"NoUsablePublicKey",
     {},
     StartUpServers::kPassword,
     false,
     {},
     ShownBox::Kind::ErrorDialog,
     FileServerUpdate::kNoPublicKeyError,
     true,
     false,
     true,
     true},
};

INSTANTIATE_TEST_SUITE_P(Ordalo, OrdaloStartUpEnd, ::testing::ValuesIn(kStartUpEnds),
                         [](const ::testing::TestParamInfo<StartUpEnd>& info) { return std::string(info.param.name); });

// Answered "예", the exit question of the blocked refresh closes the window:
// the tables are emptied and the file compacted at once.
TEST_F(OrdaloStartUp, TempBlockedAndClosedEmptiesTheTables)
{
    writeFile(rig.programDir() / "Temp", "not a folder");
    rig.exec(
        "INSERT INTO Seller_Chk (SELLER_CD, sCheck) VALUES (7, 1); INSERT INTO CTG_Disp (CTG_CD) VALUES ('ETC01');"
        "INSERT INTO Goods_Master (Goods_Master_CD) VALUES (1); INSERT INTO Spc_Goods_Info (Goods_CD) VALUES (1);");
    TestBoxes boxes{1, 1};
    startUp(StartUpServers::kPassword);
    ASSERT_GE(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].caption, "종료확인");
    EXPECT_FALSE(form.isVisible());
    for (const char* table : {"CTG_Disp", "Goods_Master", "Spc_Goods_Info", "Goods_Info"})
        EXPECT_EQ(rig.rows(std::string("SELECT count(*) FROM ") + table), "0") << table;
    EXPECT_EQ(rig.rows("SELECT SELLER_CD FROM Seller_Chk"), "7");
}

// A refresh that unpacks nothing imports nothing; the rows there are are
// pruned all the same: whatever the pharmacy's group and area, a supplier
// bound to no area, goods of a group-bound supplier listed for no group and
// a time sale go, the rest stays.
TEST_F(OrdaloStartUp, WithoutAnImportTheRowsThereArePruned)
{
    writeFile(rig.programDir() / "Temp", "not a folder");
    rig.exec("INSERT INTO Seller_Info (Seller_CD, Seller_Type_CD) VALUES (11, '10'), (21, '20'), (31, '30');"
             "INSERT INTO Goods_Info (Goods_CD, Seller_CD) VALUES (1, 11), (2, 21), (3, 31);"
             "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type) VALUES (2, '1'), (2, '2');");
    TestBoxes boxes{1, 2};
    startUp(StartUpServers::kPassword);
    ASSERT_TRUE(window.BannerReady());
    ASSERT_FALSE(UserChk.User_Group_CD.empty());
    EXPECT_EQ(rig.rows("SELECT Goods_CD FROM Goods_Info"), "2");
    EXPECT_EQ(rig.rows("SELECT Goods_Sales_Type FROM Spc_Goods_Info"), "1");
}

// A mall that takes the sign-in and never answers: the login's wait gives
// up, and the request behind it ends at the mall's time limit (MallTimeout of
// the settings), in an error, with no reply read afterwards.
TEST_F(OrdaloStartUp, ASignInTheMallNeverAnswersEndsAtTheTimeLimit)
{
    servers.mall.setScenarios({"slow-signin"});
    TestBoxes boxes;
    startUp(StartUpServers::kPassword);
    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_NE(boxes.Shown.front().text.find(kNoLoginReplyMessage), std::string::npos) << boxes.Shown.front().text;
    // The mall holds its reply back for longer than this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.webData->Busy(); }, 50000));
    EXPECT_EQ(form.webData->LocationURL(), "about:blank") << "the request ended in an error, not with a late reply";
    EXPECT_FALSE(UserChk.LoginOK);
}

// A mall that takes every POST and never answers: the start-up's cart list
// and the refresh button each end at the time limit with the error dialog.
TEST_F(OrdaloStartUp, MallCallsTheMallNeverAnswersEndAtTheTimeLimit)
{
    servers.mall.setScenarios({"slow-post"});
    TestBoxes boxes;
    startUp(StartUpServers::kPassword);
    EXPECT_TRUE(UserChk.LoginOK);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown.front().kind, ShownBox::Kind::ErrorDialog);
    EXPECT_NE(boxes.Shown.front().text.find(kNoExchangeError), std::string::npos) << boxes.Shown.front().text;
    EXPECT_FALSE(window.BannerReady()) << "the start-up ends at the cart list";
    // Imported and pruned before the cart list.
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Master"), std::to_string(servers.catalogue.masters));
    EXPECT_GT(goodsRows(), 0);
    EXPECT_LT(goodsRows(), servers.catalogue.offers);

    form.IdHTTP1->TimeLimitSeconds = 1;
    QTest::mouseClick(form.btReFresh, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Shown.size() == 2; }, 30000));
    EXPECT_EQ(boxes.Shown.back().kind, ShownBox::Kind::ErrorDialog);
    EXPECT_NE(boxes.Shown.back().text.find(kNoExchangeError), std::string::npos) << boxes.Shown.back().text;
}

// A file server that falls silent in the middle of a download: the update
// ends with the client's error once nothing has come for the FtpTimeout of
// the settings, and the start-up ends as after any failed download: the
// error dialog, no import, signed in, no part of the file left behind.
TEST_F(OrdaloStartUp, AFileServerThatFallsSilentEndsTheUpdateWithItsError)
{
    TempDir served;
    // As large as a version list may be, more than what the kernel buffers
    // between the two, so that the frozen server cannot have handed it all
    // over.
    writeFile(served / "version.ifo", std::string(4u << 20, 'v'));
    FtpServer silent(served.path(), siteSettings().value(SiteSettings::Key::FtpUser),
                     siteSettings().value(SiteSettings::Key::FtpPassword));
    SiteSettings site = siteSettings();
    site.apply("[Site]\nFtpPort=" + std::to_string(silent.port()) + "\nFtpTimeout=3\n");
    window.UseFileServerSettings(site);
    ScopedScreenHooks screen;
    bool frozen = false;
    screen->showWait = [&, shown = screen->showWait](const std::string& message, int maximum, int position) {
        if (message == FileServerUpdate::kWaitCaption && position > 0 && !std::exchange(frozen, true))
            silent.pause();
        if (shown)
            shown(message, maximum, position);
    };
    TestBoxes boxes;
    startUp(StartUpServers::kPassword);
    silent.resume();

    ASSERT_TRUE(frozen) << "the download was under way";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown.front().kind, ShownBox::Kind::ErrorDialog);
    EXPECT_NE(boxes.Shown.front().text.find("version.ifo"), std::string::npos) << boxes.Shown.front().text;
    EXPECT_TRUE(UserChk.LoginOK);
    EXPECT_FALSE(window.BannerReady());
    EXPECT_EQ(goodsRows(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(rig.programDir())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find("version") == std::string::npos && name.rfind(".download", 0) != 0) << name;
    }
}

} // namespace ordalo::test
