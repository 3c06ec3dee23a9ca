#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"

#include "foundation/MD_Const.h"
#include "platform/http/IdHTTP.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "support/MallServer.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

struct SignIn {
    const char* name;
    std::string password;  // the mall's
    std::string typed;     // what the pharmacist typed
    std::vector<std::string> scenarios;
    int result;
    std::string message;   // UserChk.Result_Msg afterwards
};

void PrintTo(const SignIn& c, std::ostream* out)
{
    *out << c.name;
}

MallServer::Options mallFor(const SignIn& c)
{
    MallServer::Options options(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/catalogue",
                                c.scenarios);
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

    EXPECT_EQ(form.WebLogin("pharm01", c.typed), c.result);
    EXPECT_EQ(UserChk.Result_Msg, c.message);
    EXPECT_EQ(UserChk.LoginOK, c.result == 0);
    EXPECT_EQ(window.XmlMode(), MallReplyKind::None);
    ASSERT_FALSE(mall.requests().empty());
    EXPECT_EQ(mall.requests().front().target.rfind("/cs/loginCkCs.do?userId=pharm01&userPwd=", 0), 0u);
    EXPECT_EQ(form.Memo1->toPlainText().toStdString().find("userPwd"), std::string::npos);

    if (c.result == 0) {
        ASSERT_EQ(form.IdHTTP1->CustomHeaders.size(), 1u);
        EXPECT_EQ(form.IdHTTP1->CustomHeaders.front(), "Cookie: " + form.webData->DocumentCookie());
        EXPECT_EQ(form.IdHTTP1->CustomHeaders.front().rfind("Cookie: ORDALO_SID=", 0), 0u);
    } else {
        EXPECT_TRUE(form.IdHTTP1->CustomHeaders.empty());
    }
    EXPECT_EQ(form.pcDrug->ActivePageIndex(), c.result == 9 ? 2 : 0);
}

const SignIn kSignIns[] = {
    {"Accepted", "secret", "secret", {}, 0, "정상적으로 로그인 되었습니다"},
    {"PasswordWithSeparators", "p&w=d #1+%", "p&w=d #1+%", {}, 0, "정상적으로 로그인 되었습니다"},
    {"Refused", "secret", "secret&userPwd=secret", {}, 1, "아이디 또는 비밀번호가 일치하지 않습니다."},
    {"RedirectedElsewhere", "secret", "secret", {"signin-redirect"}, 9, "쇼핑몰에서 응답이 없습니다"},
};

INSTANTIATE_TEST_SUITE_P(Ordalo, OrdaloSignIn, ::testing::ValuesIn(kSignIns),
                         [](const ::testing::TestParamInfo<SignIn>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ordalo::test
