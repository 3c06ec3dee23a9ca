/*
 * Gives each login window test its own settings folder by pointing XDG_CONFIG_HOME at a temporary
 * home, then puts the previous value back in TearDown. makeForm wires the window's sign-in and
 * main-window close to fixture state: each sign-in records its arguments and UserChk, runs
 * duringSignIn, takes the next queued reply and writes it into UserChk.
 */
#include "LoginWindowTest.h"

#include "foundation/Registry.h"
#include "support/Wait.h"

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace ordalo::test {

void LoginWindowTest::SetUp()
{
    // Saved so TearDown can restore it, or unset it when none was set.
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
        m_savedConfigHome = old;
    ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    // The program folder as installed: with the window's picture.
    std::filesystem::create_directories(home / "program");
    std::filesystem::copy_file(std::filesystem::path(ORDALO_PROGRAM_DIR) / "sample.jpg",
                               home / "program" / "sample.jpg");
    ProgramDir = (home / "program").string();
    IEPath.clear();
    // Global state is reset here and in TearDown so no test sees another's.
    UserChk = TUserChk{};
}

void LoginWindowTest::TearDown()
{
    ProgramDir.clear();
    IEPath.clear();
    UserChk = TUserChk{};
    if (m_savedConfigHome)
        ::setenv("XDG_CONFIG_HOME", m_savedConfigHome->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

std::unique_ptr<TfrmLogin> LoginWindowTest::makeForm()
{
    auto form = std::make_unique<TfrmLogin>([this] { return online; });
    form->Host.WebLogin = [this](const std::string& id, const std::string& pwd) {
        calls.push_back({id, pwd, UserChk});
        // std::exchange clears the hook before running it, so it fires for one sign-in only.
        if (const auto during = std::exchange(duringSignIn, nullptr))
            during();
        // Used when no reply is queued: result 9 leaves LoginOK false.
        SignInReply reply{9, "쇼핑몰에서 응답이 없습니다"};
        if (replies.empty()) {
            ADD_FAILURE() << "a sign-in nobody expected";
        } else {
            reply = replies.front();
            replies.pop_front();
        }
        UserChk.Result_Msg = reply.message;
        UserChk.LoginOK = reply.result == 0;
        return reply.result;
    };
    form->Host.CloseMainWindow = [this] { ++mainCloses; };
    form->DoCreate();
    return form;
}

void LoginWindowTest::showActive(TfrmLogin& form)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kPatience));
}

void LoginWindowTest::setOnline(TfrmLogin& form, bool value)
{
    online = value;
    // Disabling and re-enabling the detector has it ask the online test again.
    form.IsOnline->setEnabled(false);
    form.IsOnline->setEnabled(true);
}

std::vector<std::string> LoginWindowTest::messages() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes.Shown) {
        // Any box that isn't a plain message fails the test, though its text is still returned.
        EXPECT_EQ(box.kind, ShownBox::Kind::PlainMessage) << box.text;
        texts.push_back(box.text);
    }
    return texts;
}

std::optional<std::string> LoginWindowTest::regValue(const std::string& name)
{
    return Registry(Registry::defaultFile()).read(name);
}

} // namespace ordalo::test
