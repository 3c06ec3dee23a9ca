#include "gui/ordalo/Ordalo.h"

#include "foundation/MD_Const.h"
#include "foundation/Strings.h"
#include "gui/screen/Screen.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "platform/http/IdHTTP.h"
#include "platform/web/TWebBrowser.h"
#include "platform/web/WebProfile.h"
#include "platform/widgets/TPageControl.h"

#include <chrono>
#include <thread>

namespace {

// Whole seconds the sign-in waits for the mall's reply before it gives up
// (it gives up once more than this many have passed).
constexpr int kLoginReplySeconds = 3;

} // namespace

int TfrmOrdalo::WebLogin(const std::string& UserID, const std::string& Password)
{
    UserChk.User_NM.clear();
    UserChk.User_ID.clear();
    // The address holds the password: it goes to the pane and nowhere else.
    LoginPath = ordalo::LoginPath(UserID, Password);
    webData->Navigate(MallUrl + LoginPath);

    if (!WaitLoginReply()) {
        UserChk.Result_Msg = ordalo::kNoLoginReplyMessage;
        return 9;
    }
    int result = 1;
    if (UserChk.LoginOK) {
        IdHTTP1->CustomHeaders.push_back("Cookie: " + webData->DocumentCookie());
        // The visible panes share one profile: with the session's cookies
        // there, the HOME pane and every later mall page are signed in.
        ordalo::web::HandOverCookies(webData->Cookies());
        result = 0;
    }
    pcDrug->SetActivePageIndex(0); // HOME
    webStart->Navigate(MallUrl);
    return result;
}

bool TfrmOrdalo::WaitLoginReply()
{
    if (!UserChk.Result_Msg.empty())
        return true;
    const auto start = std::chrono::steady_clock::now();
    while (UserChk.Result_Msg.empty()) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (elapsed.count() > kLoginReplySeconds)
            return false;
        ordalo::ProcessWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void TfrmOrdalo::webDataNavigateComplete2(QObject*)
{
    if (const auto kind = ordalo::PaneReplyKind(webData->LocationURL(), MallUrl); kind != ordalo::MallReplyKind::None)
        XmlMode = kind;
}

void TfrmOrdalo::webDataDocumentComplete(QObject*)
{
    if (XmlMode == ordalo::MallReplyKind::None)
        return;
    ParseMallReply(ordalo::Trim(webData->DocumentOuterHtml()));
    XmlMode = ordalo::MallReplyKind::None;
}
