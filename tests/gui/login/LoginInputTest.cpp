// What the user types into the two boxes (the keys that act, the byte
// limit) and the two buttons that open outside pages.

#include "LoginTestSettings.h"
#include "LoginWindowTest.h"
#include "foundation/Cp949.h"
#include "platform/widgets/TwEdit.h"
#include "support/Wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace ordalo::test {
namespace {

// Names which of the form's two edit boxes a case acts on; BoxOf turns it into the widget.
enum class Box { ID, Pwd };

TwEdit* BoxOf(TfrmLogin& form, Box box)
{
    return box == Box::ID ? form.EditID : form.EditPwd;
}

struct KeyCase {
    const char* name;
    Box box;
    Qt::Key key;
    std::string text; // the key's character, for keys that type one
    // Expected:
    bool windowOpen;
    Box focusAfter;
    // Compared with calls.size(), the number of sign-in calls the fixture recorded after the key.
    std::size_t signIns;
    std::string boxText; // the box held "pharm1" / "pw" before the key
};

// gtest prints a parameter through this, so a failing case shows its name.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Enter, and keypad Enter too, in the ID box moves focus to the password box without signing in.
// Enter in the password box makes one sign-in call, and the queued reply hides the window. Esc
// hides the window from either box. "(" is plain text and lands at the end, so "pharm1" becomes
// "pharm1(".
const KeyCase kKeyCases[] = {
    {"EnterInIdMovesToThePassword", Box::ID, Qt::Key_Return, "\r", true, Box::Pwd, 0, "pharm1"},
    {"KeypadEnterInIdMovesToThePassword", Box::ID, Qt::Key_Enter, "\r", true, Box::Pwd, 0, "pharm1"},
    {"EnterInThePasswordSignsIn", Box::Pwd, Qt::Key_Return, "\r", false, Box::Pwd, 1, "pw"},
    {"EscInIdCloses", Box::ID, Qt::Key_Escape, "\x1b", false, Box::ID, 0, "pharm1"},
    {"EscInThePasswordCloses", Box::Pwd, Qt::Key_Escape, "\x1b", false, Box::Pwd, 0, "pw"},
    {"ParenthesisIsTypedIntoId", Box::ID, Qt::Key_ParenLeft, "(", true, Box::ID, 0, "pharm1("},
    {"ParenthesisIsTypedIntoThePassword", Box::Pwd, Qt::Key_ParenLeft, "(", true, Box::Pwd, 0, "pw("},
};

class LoginKeyTest : public LoginWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LoginKeyTest, KeyInABox)
{
    const KeyCase& c = GetParam();
    // One queued reply answers the sign-in the password Enter makes; cases that never sign in
    // leave it unused.
    replies = {{0, "환영합니다"}};
    auto form = makeForm();
    showActive(*form);
    form->EditID->SetText("pharm1");
    form->EditPwd->SetText("pw");
    TwEdit* box = BoxOf(*form, c.box);
    box->setFocus();
    // The cursor goes to the end so a typed character is appended, which is what boxText expects.
    box->end(false);
    // The form must take Enter itself, so returnPressed stays at zero for every key, including
    // Enter.
    QSignalSpy returns(box, &QLineEdit::returnPressed);

    QTest::keyClick(box, c.key, Qt::NoModifier);

    EXPECT_EQ(form->isVisible(), c.windowOpen);
    // Focus is checked only while the window is open; a hidden window's boxes hold no focus.
    if (c.windowOpen) {
        EXPECT_TRUE(BoxOf(*form, c.focusAfter)->hasFocus());
    }
    EXPECT_EQ(calls.size(), c.signIns);
    EXPECT_EQ(box->Text(), c.boxText);
    EXPECT_EQ(returns.count(), 0) << "the Enter key went on to the box";
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Login, LoginKeyTest, ::testing::ValuesIn(kKeyCases), CaseName);

// Typing one character at a time, as a keyboard (or an input method
// committing a syllable) does.
void Type(TwEdit* box, const QString& text)
{
    // A character outside the Basic Multilingual Plane is two UTF-16 units. It is sent as one
    // event with both units, so the box never gets half a character. For example, "😀" has size 2
    // and goes out as a single event.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = text.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, step));
        QApplication::sendEvent(box, &press);
        i += step;
    }
}

// before and cursor set up the box; typed goes in key by key, then pasted is inserted at the
// cursor; expected is the final text.
struct LimitCase {
    const char* name;
    Box box;
    std::string before; // the box's text first, the cursor after `cursor` characters
    int cursor;
    std::string typed;
    std::string pasted;
    std::string expected;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Hangul counts two bytes: twelve syllables keep ten, which is 20 bytes. Nineteen "a" plus "가"
// would make 21, so "가" is refused, but the following "b" fits. Pasting into the middle:
// "abcdefghij" uses 10 bytes, so five of the six syllables go in before "fghij". Each emoji counts
// one, so 25 are cut to 20 whole ones.
const LimitCase kLimitCases[] = {
    {"AsciiStopsAtTwenty", Box::ID, "", 0, "abcdefghijklmnopqrstuvwxyz", "", "abcdefghijklmnopqrst"},
    {"HangulCountsTwoBytes", Box::ID, "", 0, "가나다라마바사아자차카타", "", "가나다라마바사아자차"},
    {"SyllableThatNoLongerFitsIsRefused", Box::Pwd, "", 0, "aaaaaaaaaaaaaaaaaaa가b", "", "aaaaaaaaaaaaaaaaaaab"},
    {"PasteIsCutToFit", Box::ID, "", 0, "", "약국약국약국약국약국약국", "약국약국약국약국약국"},
    {"PasteInTheMiddleKeepsTheTail", Box::ID, "abcdefghij", 5, "", "가나다라마바", "abcde가나다라마fghij"},
    {"FullBoxTakesNothingMore", Box::Pwd, "12345678901234567890", 20, "x가", "yz", "12345678901234567890"},
    {"CharactersOutsideCp949CountOneAndStayWhole", Box::ID, "", 0, "", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀",
     "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
};

class LoginLimitTest : public LoginWindowTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LoginLimitTest, BoxHoldsAtMostTwentyCp949Bytes)
{
    const LimitCase& c = GetParam();
    auto form = makeForm();
    showActive(*form);
    TwEdit* box = BoxOf(*form, c.box);
    box->setFocus();
    box->SetText(c.before);
    // The cursor is placed after the text is set, so the position counts into c.before.
    box->setCursorPosition(c.cursor);
    Type(box, QString::fromStdString(c.typed));
    if (!c.pasted.empty())
        box->insert(QString::fromStdString(c.pasted));

    EXPECT_EQ(box->Text(), c.expected);
    // The byte bound is checked on its own, apart from the exact text.
    EXPECT_LE(Cp949Length(box->Text()), 20u);
}

INSTANTIATE_TEST_SUITE_P(Login, LoginLimitTest, ::testing::ValuesIn(kLimitCases), CaseName);

// The browser is a script that writes down how it was started.
struct PageCase {
    const char* name;
    // A pointer to member that picks which button to click; it is applied as form.get()->*button.
    QToolButton* TfrmLogin::*button;
    std::string address;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

const PageCase kPageCases[] = {
    {"SignUpOnTheMall", &TfrmLogin::spJoin, std::string(kTestMallUrl) + "/member/join/memCheckForm.do?mallType=2"},
    {"RemoteSupportAgent", &TfrmLogin::spRemote, std::string(kTestAgentUrl) + "/QuvoAppAgentSetup.exe"},
};

class LoginPageTest : public LoginWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LoginPageTest, ButtonOpensTheOutsidePageAsOneArgument)
{
    // The space in the script's name checks that the path is started whole. The script writes its
    // argument count and then each argument to "$0.tmp", and moves that file into place, so the
    // test never reads a half-written record. "1\n<address>\n" shows the address came as exactly
    // one argument.
    const std::filesystem::path browser = home / "web browser";
    const std::filesystem::path record = home / "started";
    writeFile(browser,
              "#!/bin/sh\n"
              "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\"\n"
              "mv \"$0.tmp\" '"
                  + record.string() + "'\n");
    // The script must be executable, or it cannot run as the browser.
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // The form starts whatever program IEPath names.
    IEPath = browser.string();
    auto form = makeForm();
    showActive(*form);

    QTest::mouseClick(form.get()->*GetParam().button, Qt::LeftButton);

    // The script runs as its own process, so the test polls until the record appears.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(record); }));
    EXPECT_EQ(readFile(record), "1\n" + GetParam().address + "\n");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(boxes.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Login, LoginPageTest, ::testing::ValuesIn(kPageCases), CaseName);

TEST_F(LoginWindowTest, BrowserThatCannotStartIsNotReported)
{
    IEPath = (home / "no such browser").string();
    auto form = makeForm();
    showActive(*form);
    QTest::mouseClick(form->spJoin, Qt::LeftButton);
    // Posted events run first, so any deferred error dialog would already be in boxes.Shown.
    ASSERT_TRUE(WaitForPostedEvents());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(boxes.Shown.empty());
}

} // namespace
} // namespace ordalo::test
