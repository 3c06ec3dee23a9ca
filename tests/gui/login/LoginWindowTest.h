#pragma once

#include "foundation/MD_Const.h"
#include "gui/login/Unit_login.h"
#include "platform/app/TestBoxes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ordalo::test {

// What the stand-in sign-in answers: the result and the message it leaves
// in UserChk.Result_Msg.
struct SignInReply {
    int result = 9;
    std::string message;
};

// One call of the sign-in: what it was given and UserChk as it found it.
struct SignInCall {
    std::string id;
    std::string pwd;
    TUserChk userAtCall;
};

// Names a parameterised test after its case's `name`.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// A login window of its own for each test: the registry in a fresh settings
// folder, the program folder beside it (holding the delivered picture), boxes answered and recorded, the
// online test and the main window's two routines played by the fixture.
class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window and runs its creation, as the program block does.
    std::unique_ptr<TfrmLogin> makeForm();
    // Shows the window and waits until it is the active window.
    void showActive(TfrmLogin& form);
    // Changes what the online test answers and has the detector look again.
    void setOnline(TfrmLogin& form, bool value);

    // The texts of the plain messages shown so far.
    std::vector<std::string> messages() const;
    // A registry value as stored; nullopt when it was never written.
    static std::optional<std::string> regValue(const std::string& name);

    TempDir home;
    TestBoxes boxes;
    bool online = true;
    std::deque<SignInReply> replies;
    std::vector<SignInCall> calls;
    int mainCloses = 0;
    // Runs inside the next sign-in, before it answers (the real one pumps
    // events while it waits).
    std::function<void()> duringSignIn;

private:
    std::optional<std::string> m_savedConfigHome;
};

} // namespace ordalo::test
