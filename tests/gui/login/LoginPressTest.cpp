// Presses of the login button: the offline test, the count, the input
// checks, what the registry remembers and what reaches the sign-in.

#include "LoginWindowTest.h"
#include "foundation/MD_Const.h"
#include "mall/MallReply.h"
#include "platform/widgets/TwEdit.h"
#include "support/Wait.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>

namespace ordalo::test {
namespace {

// Taken from TfrmLogin, so the expectations follow the form's own texts; kRefused is used both as
// a queued reply and as the expected dialog text.
const std::string kOffline = TfrmLogin::kOfflineMessage;
const std::string kAbort = TfrmLogin::kLastPressMessage;
const std::string kNoId = TfrmLogin::kNoIdMessage;
const std::string kNoPwd = TfrmLogin::kNoPasswordMessage;
const std::string kRefused = "아이디 또는 비밀번호를 확인하십시오";
const std::string kNoReply = kNoLoginReplyMessage;

// One click on the login button: the box contents, the check box state and whether the form is set
// online.
struct Press {
    std::string id;
    std::string pwd;
    bool ticked = false;
    bool online = true;
};

using Sent = std::pair<std::string, std::string>;
using RegValues = std::map<std::string, std::string>;

struct PressCase {
    const char* name;
    RegValues registryBefore;
    std::vector<Press> presses;
    std::deque<SignInReply> replies;
    // Expected:
    std::vector<std::string> messages;
    std::vector<Sent> sent;
    // The number of times the form asked the main window to close.
    int mainCloses = 0;
    bool closed = false;
    RegValues registryAfter; // KUAD, KTMS and ROCD; a name left out was never written
    // The ID a second form shows on creation, which comes from what the registry kept.
    std::string idAtNextStart;
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

// Offline presses only show kOffline; they send nothing and do not count toward the limit, so both
// later online presses still sign in. Every press counts once online, even an empty one. The third
// press shows kAbort and asks the main window to close, even with good input; a fourth does the
// same again, which gives two closes. A reply code of 9 keeps the window open. Blanks are trimmed
// for the emptiness check and for the sign-in, but KTMS keeps the ID exactly as typed. Unticking
// rewrites KUAD and leaves the old KTMS.
const PressCase kPressCases[] = {
    {"OfflinePressesNeverCount",
     {},
     {{"pharm1", "pw", false, false},
      {"pharm1", "pw", false, false},
      {"pharm1", "pw", false, false},
      {"pharm1", "pw", false, false},
      {"pharm1", "pw"},
      {"pharm1", "pw"}},
     {{1, kRefused}, {0, "환영합니다"}},
     {kOffline, kOffline, kOffline, kOffline, kRefused},
     {{"pharm1", "pw"}, {"pharm1", "pw"}},
     0,
     true,
     {{"KUAD", "MA=="}, {"ROCD", "MA=="}},
     ""},
    {"ThreeEmptyPressesEndTheProgramAndSendNothing",
     {},
     {{"", ""}, {"", ""}, {"", ""}, {"", ""}},
     {},
     {kNoId, kNoId, kAbort, kAbort},
     {},
     2,
     false,
     {},
     ""},
    {"ThirdPressEndsTheProgramEvenWithGoodInput",
     {},
     {{"  ", "pw"}, {"pharm1", ""}, {"pharm1", "pw"}},
     {},
     {kNoId, kNoPwd, kAbort},
     {},
     1,
     false,
     {},
     ""},
    {"RefusedThenAccepted",
     {},
     {{"pharm1", "secret"}, {"pharm1", "secret"}},
     {{1, kRefused}, {0, "환영합니다"}},
     {kRefused},
     {{"pharm1", "secret"}, {"pharm1", "secret"}},
     0,
     true,
     {{"KUAD", "MA=="}, {"ROCD", "MA=="}},
     ""},
    {"NoReplyKeepsTheWindowOpen",
     {},
     {{"pharm1", "pw"}},
     {{9, kNoReply}},
     {kNoReply},
     {{"pharm1", "pw"}},
     0,
     false,
     {{"KUAD", "MA=="}, {"ROCD", "MA=="}},
     ""},
    {"BlankPasswordCountsAsEmpty",
     {},
     {{"pharm1", " \t  "}, {"pharm1", " \tpw "}},
     {{0, "환영합니다"}},
     {kNoPwd},
     {{"pharm1", "pw"}},
     0,
     true,
     {{"KUAD", "MA=="}, {"ROCD", "MA=="}},
     ""},
    {"LeadingBlankKeptInKtmsButTrimmedInTheSignIn",
     {},
     {{" pharm1 ", "pw", true}},
     {{0, "환영합니다"}},
     {},
     {{"pharm1", "pw"}},
     0,
     true,
     {{"KUAD", "MQ=="}, {"KTMS", "IHBoYXJtMSA="}, {"ROCD", "MA=="}},
     " pharm1 "},
    {"KoreanIdRememberedAsCp949",
     {},
     {{"약국01", "pw", true}},
     {{0, "환영합니다"}},
     {},
     {{"약국01", "pw"}},
     0,
     true,
     {{"KUAD", "MQ=="}, {"KTMS", "vuCxuTAx"}, {"ROCD", "MA=="}},
     "약국01"},
    {"UntickingKeepsTheOldKtms",
     {{"KUAD", "MQ=="}, {"KTMS", "b2xk"}},
     {{"new", "pw", false}},
     {{0, "환영합니다"}},
     {},
     {{"new", "pw"}},
     0,
     true,
     {{"KUAD", "MA=="}, {"KTMS", "b2xk"}, {"ROCD", "MA=="}},
     ""},
};

class LoginPressTest : public LoginWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LoginPressTest, PressSequence)
{
    const PressCase& c = GetParam();
    // The registry is seeded before the form exists, so creation reads these values.
    for (const auto& [name, value] : c.registryBefore)
        ASSERT_TRUE(WriteRegValue(name, value));
    // One reply is used per sign-in call, in order.
    replies = c.replies;
    auto form = makeForm();
    showActive(*form);

    for (const Press& press : c.presses) {
        // Set for every press, so one case can mix offline and online presses.
        setOnline(*form, press.online);
        form->EditID->SetText(press.id);
        form->EditPwd->SetText(press.pwd);
        form->cbID->setChecked(press.ticked);
        QTest::mouseClick(form->spLogin, Qt::LeftButton);
    }

    EXPECT_EQ(messages(), c.messages);
    std::vector<Sent> sent;
    for (const SignInCall& call : calls)
        sent.emplace_back(call.id, call.pwd);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(mainCloses, c.mainCloses);
    EXPECT_EQ(!form->isVisible(), c.closed);
    RegValues after;
    // Only these three names are read; a name that is absent stays out of after, so an unwritten
    // value must stay unwritten.
    for (const char* name : {"KUAD", "KTMS", "ROCD"})
        if (const auto value = regValue(name))
            after[name] = *value;
    EXPECT_EQ(after, c.registryAfter);

    // A fresh form reads the registry as the first one left it.
    const auto next = makeForm();
    EXPECT_EQ(next->EditID->Text(), c.idAtNextStart);
}

INSTANTIATE_TEST_SUITE_P(Login, LoginPressTest, ::testing::ValuesIn(kPressCases), CaseName);

// UserChk starts with a previous user's data. When the sign-in call happens, every listed field is
// empty and LoginOK is false, but EMail is kept.
TEST_F(LoginWindowTest, SignInFindsTheLastUserClearedButTheEMailKept)
{
    UserChk = {"이름", "pharm0", "old message",    "key", "G1", "card", "sso", "2",
               "area", "약국",   "me@example.com", true};
    replies = {{0, "환영합니다"}};
    auto form = makeForm();
    form->EditID->SetText("pharm1");
    form->EditPwd->SetText("pw");
    // The click handler is called directly; the window is never shown.
    form->Button1Click(form->spLogin);

    ASSERT_EQ(calls.size(), 1u);
    const TUserChk& seen = calls[0].userAtCall;
    for (const std::string* field :
         {&seen.User_NM, &seen.User_ID, &seen.Result_Msg, &seen.User_Key, &seen.User_Group_CD, &seen.Pay_Form,
          &seen.SSO_Site, &seen.Goods_List_View_Type, &seen.Object_Detail_CD, &seen.Pharmacy_Name})
        EXPECT_EQ(*field, "");
    EXPECT_FALSE(seen.LoginOK);
    EXPECT_EQ(seen.EMail, "me@example.com");
}

// duringSignIn runs inside the first sign-in call. It posts a click and runs the event loop until
// that click has happened, so a second press reaches the form while the first still waits. Both
// presses sign in and are refused. The third press is over the limit: it makes no call, shows
// kAbort and asks the main window to close once.
TEST_F(LoginWindowTest, PressDuringTheSignInWaitIsCountedToo)
{
    replies = {{1, kRefused}, {1, kRefused}};
    auto form = makeForm();
    showActive(*form);
    form->EditID->SetText("pharm1");
    form->EditPwd->SetText("pw");
    duringSignIn = [&form] {
        bool pressed = false;
        QTimer::singleShot(0, form.get(), [&form, &pressed] {
            QTest::mouseClick(form->spLogin, Qt::LeftButton);
            pressed = true;
        });
        // The wait keeps the event loop turning until the timer fired; this also keeps `pressed`,
        // which the callback holds by reference, alive until then.
        EXPECT_TRUE(WaitUntil([&pressed] { return pressed; }));
    };
    QTest::mouseClick(form->spLogin, Qt::LeftButton);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(messages(), std::vector<std::string>({kRefused, kRefused}));

    QTest::mouseClick(form->spLogin, Qt::LeftButton);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(messages().back(), kAbort);
    EXPECT_EQ(mainCloses, 1);
}

// The main window shows the login window modally and reads UserChk.LoginOK
// once the showing has ended.
struct ModalCase {
    // act runs inside the modal loop. The rest is what must hold once ShowModal returns: LoginOK,
    // the sign-in count and the main-window closes.
    const char* name;
    std::function<void(TfrmLogin&)> act;
    bool loginOK;
    std::size_t signIns;
    int mainCloses;
};

void PrintTo(const ModalCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoginModalTest : public LoginWindowTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(LoginModalTest, ShowingEnds)
{
    replies = {{0, "환영합니다"}};
    auto form = makeForm();
    TfrmLogin* window = form.get();
    // ShowModal blocks until the window closes, so the action goes on a zero-delay timer that
    // fires inside the modal loop. Using the window as the timer's context drops the timer if the
    // window is destroyed first.
    QTimer::singleShot(0, window, [window, act = GetParam().act] {
        window->EditID->SetText("pharm1");
        window->EditPwd->SetText("pw");
        act(*window);
    });
    form->ShowModal();

    // In every case the window is hidden once the modal showing ends.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(UserChk.LoginOK, GetParam().loginOK);
    EXPECT_EQ(calls.size(), GetParam().signIns);
    EXPECT_EQ(mainCloses, GetParam().mainCloses);
}

// Esc leaves with LoginOK false and no close request. The exit button also signs nobody in, but
// asks the main window to close once.
INSTANTIATE_TEST_SUITE_P(
    Login, LoginModalTest,
    ::testing::Values(ModalCase{"EnterInThePasswordSignsIn",
                                [](TfrmLogin& f) { QTest::keyClick(f.EditPwd, Qt::Key_Return); }, true, 1, 0},
                      ModalCase{"LoginButtonSignsIn",
                                [](TfrmLogin& f) { QTest::mouseClick(f.spLogin, Qt::LeftButton); }, true, 1, 0},
                      ModalCase{"EscLeavesWithoutSignIn",
                                [](TfrmLogin& f) { QTest::keyClick(f.EditID, Qt::Key_Escape); }, false, 0, 0},
                      ModalCase{"ExitButtonClosesAndAsksTheMainWindowToClose",
                                [](TfrmLogin& f) { QTest::mouseClick(f.spEnd, Qt::LeftButton); }, false, 0, 1}),
    CaseName);

} // namespace
} // namespace ordalo::test
