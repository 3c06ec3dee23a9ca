#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "foundation/MD_Const.h"
#include "mall/MallCall.h"
#include "mall/MallReply.h"
#include "platform/http/IdHTTP.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "support/MallServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace ordalo::test {
namespace {

struct SignIn {
    const char* name;
    std::string user;        // the mall's, typed as it is
    std::string idInAddress; // as it reaches the mall
    std::string password;    // the mall's
    std::string typed;       // the password the pharmacist typed
    std::vector<std::string> scenarios;
    int result;
    std::string message; // UserChk.Result_Msg afterwards
    bool loginOK;        // UserChk.LoginOK afterwards
};

const std::string kAccepted = "정상적으로 로그인 되었습니다";
const std::string kNoReply = kNoLoginReplyMessage;

void PrintTo(const SignIn& c, std::ostream* out)
{
    *out << c.name;
}

MallServer::Options mallFor(const SignIn& c)
{
    MallServer::Options options(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/catalogue",
                                c.scenarios);
    options.user = c.user;
    options.password = c.password;
    return options;
}

class OrdaloSignIn : public ::testing::TestWithParam<SignIn> {
protected:
    // Goes after the window, whose sign-in pane may keep a connection open.
    MallServer mall{mallFor(GetParam())};
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
};

// The sign-in through the hidden pane: the values reach the mall as typed
// (percent-encoded on the way), only an accepted sign-in hands the cookie to
// the HTTP client, an answered attempt shows the HOME page, and a navigation
// that ends elsewhere is no reply. The address with the password is shown
// nowhere.
TEST_P(OrdaloSignIn, WebLogin)
{
    const SignIn& c = GetParam();
    window.MallUrl() = mall.url();
    form.pcDrug->SetActivePageIndex(2);
    UserChk = {};

    EXPECT_EQ(form.WebLogin(c.user, c.typed), c.result);
    EXPECT_EQ(UserChk.Result_Msg, c.message);
    EXPECT_EQ(UserChk.LoginOK, c.loginOK);
    EXPECT_EQ(window.XmlMode(), MallReplyKind::None);
    ASSERT_FALSE(mall.requests().empty());
    EXPECT_EQ(mall.requests().front().target.rfind("/cs/loginCkCs.do?userId=" + c.idInAddress + "&userPwd=", 0), 0u);
    EXPECT_EQ(form.Memo1->toPlainText().toStdString().find("userPwd"), std::string::npos);

    if (c.result == 0) {
        EXPECT_EQ(UserChk.User_ID, c.user);
        ASSERT_EQ(form.IdHTTP1->CustomHeaders.size(), 1u);
        EXPECT_EQ(form.IdHTTP1->CustomHeaders.front(), "Cookie: " + form.webData->DocumentCookie());
        EXPECT_EQ(form.IdHTTP1->CustomHeaders.front().rfind("Cookie: ORDALO_SID=", 0), 0u);
    } else {
        EXPECT_TRUE(form.IdHTTP1->CustomHeaders.empty());
    }
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), c.result == 9 ? 2 : 0);
}

// The mall's answers that the wait must not take for a sign-in: an accepted
// reply without a message (the reader has set LoginOK all the same), an
// error page at the sign-in address (read, but without a message), and a
// login reply at another address, whose document completes while XmlMode is
// 0 and is never read.
const SignIn kSignIns[] = {
    {"Accepted", "pharm01", "pharm01", "secret", "secret", {}, 0, kAccepted, true},
    {"PasswordWithSeparators", "pharm01", "pharm01", "p&w=d #1+%", "p&w=d #1+%", {}, 0, kAccepted, true},
    {"KoreanIdAndPassword", "약국", "%BE%E0%B1%B9", "비밀", "비밀", {}, 0, kAccepted, true},
    {"Refused",
     "pharm01",
     "pharm01",
     "secret",
     "secret&userPwd=secret",
     {},
     1,
     "아이디 또는 비밀번호가 일치하지 않습니다.",
     false},
    {"KoreanPasswordRefused",
     "약국",
     "%BE%E0%B1%B9",
     "비밀",
     "비밀번호",
     {},
     1,
     "아이디 또는 비밀번호가 일치하지 않습니다.",
     false},
    {"AcceptedWithoutMessage", "pharm01", "pharm01", "secret", "secret", {"no-result-msg"}, 9, kNoReply, true},
    {"ErrorPageAtTheSignInAddress", "pharm01", "pharm01", "secret", "secret", {"signin-error"}, 9, kNoReply, false},
    {"ReplyElsewhereIsNotRead", "pharm01", "pharm01", "secret", "secret", {"signin-redirect"}, 9, kNoReply, false},
};

INSTANTIATE_TEST_SUITE_P(Ordalo, OrdaloSignIn, ::testing::ValuesIn(kSignIns),
                         [](const ::testing::TestParamInfo<SignIn>& info) { return std::string(info.param.name); });

// A reply that comes after the wait gave up is read when its events come: it
// fills UserChk, but the attempt has ended with 9, so the HTTP client gets no
// cookie and the HOME pane stays as it was.
TEST(OrdaloSignInLate, AReplyAfterTheWaitIsReadButSignsNothingIn)
{
    MallServer mall(MallServer::Options(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/catalogue",
                                        {"slow-signin"}));
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
    window.MallUrl() = mall.url();
    form.pcDrug->SetActivePageIndex(2);
    UserChk = {};

    EXPECT_EQ(form.WebLogin("pharm01", "secret"), 9);
    EXPECT_EQ(UserChk.Result_Msg, kNoReply);
    EXPECT_FALSE(UserChk.LoginOK);

    mall.setScenarios({}); // the mall lets the held reply go
    ASSERT_TRUE(QTest::qWaitFor([] { return UserChk.LoginOK; }, 30000));
    EXPECT_EQ(UserChk.Result_Msg, kAccepted);
    EXPECT_EQ(UserChk.User_ID, "pharm01");
    EXPECT_EQ(window.XmlMode(), MallReplyKind::None);
    EXPECT_TRUE(form.IdHTTP1->CustomHeaders.empty());
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), 2);
}

// The hidden pane takes a login reply as large as a login reply may be and
// no larger: a larger one ends the sign-in as one the mall did not answer.
TEST(OrdaloSignInLimit, ALoginReplyOverItsLimitIsNoReply)
{
    const std::string head = "<HTML><BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><USER_ID>pharm01</USER_ID>";
    const std::string tail = "</BODY></HTML>";
    const struct {
        const char* name;
        std::size_t size;
        int result;
        std::string message;
    } cases[] = {
        {"at the limit", kMaxLoginReplyBytes, 0, "ok"},
        {"over the limit", kMaxLoginReplyBytes + 1, 9, kNoReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        std::string reply = head;
        while (reply.size() + tail.size() < c.size)
            reply += reply.size() % 64 == 0 ? '\n' : ' ';
        std::ofstream(dir / "login", std::ios::binary) << reply + tail;
        MallServer::Options options(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/catalogue");
        options.replies = {{"/cs/loginCkCs.do", dir / "login"}};
        // Goes after the window, whose sign-in pane may keep a connection open.
        MallServer mall(options);
        OrdaloWindowRig rig;
        TfrmOrdaloAccess window{rig.form()};
        window.MallUrl() = mall.url();
        UserChk = {};

        const int result = rig.form().WebLogin("pharm01", "secret");
        // Carrying the largest reply may take a loaded machine longer than
        // the sign-in waits (3 s): a reply at the limit is then read as it
        // comes afterwards. The pane has done with a reply over the limit
        // once it is no longer busy and its events have come.
        if (c.result == 0) {
            EXPECT_TRUE(result == 0 || result == 9) << result;
            ASSERT_TRUE(WaitUntil([] { return UserChk.LoginOK; }));
        } else {
            EXPECT_EQ(result, c.result);
            ASSERT_TRUE(WaitUntil([&] { return !rig.form().webData->Busy(); }));
            ASSERT_TRUE(WaitForPostedEvents());
        }
        EXPECT_EQ(UserChk.Result_Msg, c.message);
        EXPECT_EQ(UserChk.LoginOK, c.result == 0);
    }
}

} // namespace
} // namespace ordalo::test
