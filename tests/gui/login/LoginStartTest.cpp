// The login window as it is made and shown: the remembered ID restored from
// the registry, the picture of the program folder, the design.

#include "LoginTestSettings.h"
#include "LoginWindowTest.h"
#include "platform/widgets/TwEdit.h"
#include "support/Wait.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <map>

namespace ordalo::test {
namespace {

struct RestoreCase {
    const char* name;
    std::map<std::string, std::string> registry;
    bool ticked;
    std::optional<std::string> id; // nullopt: any text, as long as nothing breaks
};

void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

const RestoreCase kRestoreCases[] = {
    {"NothingStored", {}, false, ""},
    {"RememberedId", {{"KUAD", "MQ=="}, {"KTMS", "YWJj"}}, true, "abc"},
    {"NotRemembered", {{"KUAD", "MA=="}, {"KTMS", "YWJj"}}, false, ""},
    {"RememberedWithoutId", {{"KUAD", "MQ=="}}, true, ""},
    {"KoreanId", {{"KUAD", "MQ=="}, {"KTMS", "vuCxuQ=="}}, true, "약국"},
    {"KuadOfEleven", {{"KUAD", "MTE="}, {"KTMS", "YWJj"}}, false, ""},
    {"KuadOfOneAndNewline", {{"KUAD", "MQo="}, {"KTMS", "YWJj"}}, false, ""},
    {"KuadNotBase64", {{"KUAD", "!!!!"}, {"KTMS", "YWJj"}}, false, ""},
    {"KuadPlainOne", {{"KUAD", "1"}, {"KTMS", "YWJj"}}, false, ""},
    {"KtmsNotBase64", {{"KUAD", "MQ=="}, {"KTMS", "%%%"}}, true, ""},
    {"KtmsNotCp949", {{"KUAD", "MQ=="}, {"KTMS", "//6A"}}, true, std::nullopt},
    {"KtmsLongerThanTheBox",
     {{"KUAD", "MQ=="}, {"KTMS", "sKGwobChsKGwobChsKGwobChsKGwobChsKGwobCh"}},
     true,
     "가가가가가가가가가가"},
};

class LoginRestoreTest : public LoginWindowTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(LoginRestoreTest, CreationRestoresTheRememberedId)
{
    for (const auto& [name, value] : GetParam().registry)
        ASSERT_TRUE(WriteRegValue(name, value));
    const auto form = makeForm();
    EXPECT_EQ(form->cbID->isChecked(), GetParam().ticked);
    if (GetParam().id) {
        EXPECT_EQ(form->EditID->Text(), *GetParam().id);
    }
    EXPECT_TRUE(boxes.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Login, LoginRestoreTest, ::testing::ValuesIn(kRestoreCases), CaseName);

// The picture: what lies in the program folder under "sample.jpg".
struct PictureCase {
    const char* name;
    std::function<void(const std::filesystem::path& programDir)> lay;
    bool shown;
    const char* error; // the end of the error dialog's text; nullptr: none shown
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kMissing = TfrmLogin::kNoPictureError;
const char* const kUnreadable = TfrmLogin::kUnreadablePictureError;

// Each case starts from the program folder as installed, with the delivered
// picture.
const PictureCase kPictureCases[] = {
    {"DeliveredPicture", [](const auto&) {}, true, nullptr},
    {"NameInOtherLetterCase", [](const auto& dir) { std::filesystem::rename(dir / "sample.jpg", dir / "SAMPLE.JPG"); },
     true, nullptr},
    {"NoPicture", [](const auto& dir) { std::filesystem::remove(dir / "sample.jpg"); }, false, kMissing},
    {"NotAPicture", [](const auto& dir) { writeFile(dir / "sample.jpg", "this is no jpeg"); }, false, kUnreadable},
    {"EmptyFile", [](const auto& dir) { writeFile(dir / "sample.jpg", ""); }, false, kUnreadable},
    {"FolderOfThatName",
     [](const auto& dir) {
         std::filesystem::remove(dir / "sample.jpg");
         std::filesystem::create_directory(dir / "sample.jpg");
     },
     false, kUnreadable},
};

class LoginPictureTest : public LoginWindowTest, public ::testing::WithParamInterface<PictureCase> {};

// A picture that cannot be shown is reported through the application's error
// dialog, after which the window opens and signs in as ever.
TEST_P(LoginPictureTest, WindowOpensAndWorksWithOrWithoutThePicture)
{
    const PictureCase& c = GetParam();
    c.lay(ProgramDir);
    const auto form = makeForm();
    showActive(*form);
    if (c.error) {
        ASSERT_TRUE(WaitUntil([&] { return !boxes.Shown.empty(); }));
    } else {
        ASSERT_TRUE(WaitForPostedEvents());
    }

    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->EditID->hasFocus());
    const QPixmap picture = form->Image1->pixmap();
    EXPECT_EQ(!picture.isNull(), c.shown);
    ASSERT_EQ(boxes.Shown.size(), c.error ? 1u : 0u);
    if (c.error) {
        EXPECT_EQ(boxes.Shown[0].kind, ShownBox::Kind::ErrorDialog);
        const std::string expected = "sample.jpg\" " + std::string(c.error);
        EXPECT_TRUE(boxes.Shown[0].text.ends_with(expected)) << boxes.Shown[0].text;
    }

    form->EditID->SetText("pharm1");
    form->EditPwd->SetText("pw");
    replies.push_back({0, "환영합니다"});
    QTest::mouseClick(form->spLogin, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, "pharm1");
    EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Login, LoginPictureTest, ::testing::ValuesIn(kPictureCases), CaseName);

TEST_F(LoginWindowTest, WindowAsDesigned)
{
    const auto form = makeForm();
    showActive(*form);

    EXPECT_EQ(form->windowTitle().toStdString(), "사용자 로그인");
    EXPECT_EQ(form->size(), QSize(585, 198));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowSystemMenuHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred with its frame, which the window system adds around the client area.
    EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 40);

    // Colours are the designs' values with red in the lowest byte.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(253, 252, 251));
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(254, 117, 16));
    EXPECT_EQ(form->Label1->text().toStdString(),
              std::string("회원 아이디 또는 비밀번호 분실시 Ordalo\n"
                          "고객만족센터로 연락바랍니다. ☎(")
                  + kTestHelpPhone + ")");
    EXPECT_EQ(form->Image1->size(), QSize(241, 161));

    form->EditPwd->SetText("p(w)d");
    EXPECT_EQ(form->EditPwd->displayText().toStdString(), "*****");

    // Tab order: ID, password, the check box; the speed buttons take no focus.
    QTest::keyClick(form->EditID, Qt::Key_Tab);
    EXPECT_TRUE(form->EditPwd->hasFocus());
    QTest::keyClick(form->EditPwd, Qt::Key_Tab);
    EXPECT_TRUE(form->cbID->hasFocus());
    for (QToolButton* button : {form->spLogin, form->spEnd, form->spJoin, form->spRemote}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    }
}

} // namespace
} // namespace ordalo::test
