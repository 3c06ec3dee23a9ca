#include "foundation/ScreenHooks.h"
#include "gui/screen/MessageBox.h"
#include "gui/screen/TFrmUserMsg.h"
#include "gui/screen/WaitWindow.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/app/TestBoxes.h"
#include "support/Wait.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form that writes down its events in order.
struct EventLog : TForm {
    std::vector<std::string> events;
    EventLog()
    {
        OnShow = [this](QObject*) { events.push_back("show"); };
        OnActivate = [this](QObject*) { events.push_back("activate"); };
        OnHide = [this](QObject*) { events.push_back("hide"); };
        resize(200, 100);
    }
};

void answerNextBox(int number)
{
    QTimer::singleShot(0, [number] {
        if (ordalo::test::WaitUntil([] { return FrmUserMsg && FrmUserMsg->isActiveWindow(); }))
            FrmUserMsg->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number))->click();
    });
}

} // namespace

TEST(ApplicationTest, ErrorEndsTheHandlerAndShowsTheErrorDialog)
{
    TestBoxes boxes;
    TForm form;
    form.KeyPreview = true;
    bool ranOn = false;
    form.OnKeyDown = [&](QObject*, int&, Qt::KeyboardModifiers) {
        throw std::runtime_error("쇼핑몰에서 응답이 없습니다");
        ranOn = true;
    };
    QTest::keyClick(&form, Qt::Key_A);
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        &form, [] { throw std::out_of_range("list index out of bounds"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &form, [&] { queuedRan = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return queuedRan; }));

    EXPECT_FALSE(ranOn);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    for (const ShownBox& shown : boxes.Shown) {
        EXPECT_EQ(shown.kind, ShownBox::Kind::ErrorDialog);
        EXPECT_EQ(shown.caption, "OrdaloPro");
    }
    EXPECT_EQ(boxes.Shown[0].text, "쇼핑몰에서 응답이 없습니다");
    EXPECT_EQ(boxes.Shown[1].text, "list index out of bounds");

    EXPECT_FALSE(Application->Guard([] { throw 42; }));
    EXPECT_TRUE(Application->Guard([] {}));
    ASSERT_EQ(boxes.Shown.size(), 3u);
    EXPECT_EQ(boxes.Shown[2].kind, ShownBox::Kind::ErrorDialog);
}

TEST(ApplicationTest, PlainMessageCarriesTheApplicationTitle)
{
    TestBoxes boxes;
    ordalo::screen::ShowMessage("온라인이 아닙니다.");
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].kind, ShownBox::Kind::PlainMessage);
    EXPECT_EQ(boxes.Shown[0].caption, "OrdaloPro");
    EXPECT_EQ(boxes.Shown[0].text, "온라인이 아닙니다.");
}

TEST(ApplicationTest, ShowingComesBeforeActivationAndEveryReturnActivatesAgain)
{
    EventLog form;
    form.show();
    EXPECT_EQ(form.events, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return form.events.size() == 2; }));
    EXPECT_EQ(form.events, (std::vector<std::string>{"show", "activate"}));
    EXPECT_TRUE(form.Active());

    // A modal box above it closes: the form is active again.
    form.events.clear();
    answerNextBox(1);
    EXPECT_EQ(ordalo::MsgBox("확인", "x", "", 1), 1);
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.events, (std::vector<std::string>{"activate"}));

    // The wait window comes and goes.
    form.events.clear();
    ordalo::ShowWait("", 1, 0);
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return !form.Active(); }));
    ordalo::HideWait();
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.events, (std::vector<std::string>{"activate"}));

    // A dialog of the platform's own that took the activation.
    form.events.clear();
    QTimer::singleShot(0, [] {
        (void)ordalo::test::WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->activateWindow();
            EXPECT_TRUE(ordalo::test::WaitUntil([box] { return box->isActiveWindow(); }));
            box->accept();
        }
    });
    ordalo::ShowErrorDialog("x");
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.events, (std::vector<std::string>{"activate"}));
}

TEST(ApplicationTest, KeyPreviewSeesKeysBeforeTheFocusedControl)
{
    TForm form;
    auto* edit = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(edit);
    form.KeyPreview = true;
    std::vector<int> seen;
    form.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers shift) {
        seen.push_back(key);
        if (key == Qt::Key_B && shift == Qt::ControlModifier)
            key = 0;
    };
    form.show();
    edit->setFocus();
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return edit->hasFocus(); }));

    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier); // swallowed before the edit
    QTest::keyClick(edit, Qt::Key_C);
    // The Ctrl key itself is a key press of its own, as on every desktop.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_Control, Qt::Key_B, Qt::Key_C}));
    EXPECT_EQ(edit->text(), QStringLiteral("ac"));
}

TEST(ApplicationTest, CloseQueryAndCloseActionDecideTheClose)
{
    struct Case {
        const char* name;
        bool canClose;
        TCloseAction action;
        bool visible;
        bool freed;
    };
    const Case cases[] = {
        {"refused", false, TCloseAction::caHide, true, false},
        {"kept open by its action", true, TCloseAction::caNone, true, false},
        {"hidden", true, TCloseAction::caHide, false, false},
        {"freed", true, TCloseAction::caFree, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TForm> form(new TForm());
        bool destroyed = false;
        form->OnCloseQuery = [&](QObject*, bool& canClose) { canClose = c.canClose; };
        form->OnClose = [&](QObject*, TCloseAction& action) { action = c.action; };
        form->OnDestroy = [&](QObject*) { destroyed = true; };
        form->show();
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.freed);
        EXPECT_EQ(destroyed, c.freed);
        if (form) {
            EXPECT_EQ(form->isVisible(), c.visible);
            delete form.data();
        }
    }
}

namespace {

// A form that asks before it closes, as the main window asks its exit
// question, and counts its closes.
struct AskingForm : TForm {
    int closes = 0;
    // Whether a close may go on when the question got no button (0).
    bool noAnswerCloses = true;
    AskingForm()
    {
        OnCloseQuery = [this](QObject*, bool& canClose) {
            const int answer = ordalo::MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1);
            canClose = answer == 1 || (answer == 0 && noAnswerCloses);
        };
        OnClose = [this](QObject*, TCloseAction&) { ++closes; };
        resize(200, 100);
    }
};

// What the window system hands a window when its close box is pressed.
void requestClose(TForm& form)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(form.windowHandle(), &close);
}

// Once the question is open: a close request and what it left; then, should
// the question still wait, `answer` pressed on it.
struct AfterRequest {
    int closes = -1;
    bool formVisible = true;
    bool questionWaited = false;
};
void requestCloseWhileAsked(AskingForm& form, int answer, AfterRequest& after)
{
    QTimer::singleShot(0, &form, [&form, answer, &after] {
        if (!QTest::qWaitFor([] { return FrmUserMsg && FrmUserMsg->isActiveWindow(); }))
            return;
        requestClose(form);
        after.closes = form.closes;
        after.formVisible = form.isVisible();
        QTimer::singleShot(0, [answer, &after] {
            after.questionWaited = FrmUserMsg && FrmUserMsg->isVisible();
            if (FrmUserMsg)
                FrmUserMsg->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(answer))->click();
        });
    });
}

} // namespace

// A close request that comes while the form still asks whether to close is
// asked too; the box already open answers it with 0 at once. Where that lets
// it through, the form closes then, once, and the first question's answer
// changes nothing; where it does not, the first answer decides.
TEST(ApplicationTest, CloseRequestedWhileAskingIsAskedToo)
{
    struct Case {
        const char* name;
        bool noAnswerCloses;
        int answer;
        bool closedAtTheRequest;
        int closes;
    };
    const Case cases[] = {
        {"let through, then 아니요", true, 2, true, 1},
        {"let through, then 예", true, 1, true, 1},
        {"refused, then 아니요", false, 2, false, 0},
        {"refused, then 예", false, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AskingForm form;
        form.noAnswerCloses = c.noAnswerCloses;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        AfterRequest after;
        requestCloseWhileAsked(form, c.answer, after);
        form.close();
        EXPECT_EQ(after.closes, c.closedAtTheRequest ? 1 : 0);
        EXPECT_EQ(after.formVisible, !c.closedAtTheRequest);
        // Not the main form: the question waits for its answer.
        EXPECT_TRUE(after.questionWaited);
        EXPECT_EQ(form.closes, c.closes);
        EXPECT_EQ(form.isVisible(), c.closes == 0);
        EXPECT_EQ(FrmUserMsg, nullptr);
        // The window is still the form's: it shows again and closes as ever.
        if (c.closes == 1) {
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        }
        form.noAnswerCloses = true;
        answerNextBox(1);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.closes, c.closes + 1);
    }
}

TEST(ApplicationTest, ModalShowingEndsWithItsResult)
{
    TForm form;
    int queries = 0;
    form.OnCloseQuery = [&](QObject*, bool& canClose) { canClose = ++queries > 1; };
    QTimer::singleShot(0, &form, [&] {
        form.close(); // refused the first time
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(form.isVisible());
            form.SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(queries, 2);
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ApplicationTest, KoreanFontNamesFindKoreanGlyphs)
{
    struct Case {
        const char* family;
        const char* installed;
    };
    for (const Case& c :
         {Case{"굴림체", "NanumGothicCoding"}, Case{"굴림", "NanumGothic"}, Case{"돋움", "NanumGothic"}}) {
        SCOPED_TRACE(c.family);
        const QFont font(QString::fromUtf8(c.family));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.installed));
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'한'));
    }
}

TEST(ApplicationDeathTest, ClosingTheMainFormEndsTheProgram)
{
    EXPECT_EXIT(
        {
            struct Probe : TForm {
                int created = 0;
                Probe()
                {
                    OnCreate = [this](QObject*) { ++created; };
                }
            };
            struct DataModule {};
            DataModule* data = nullptr;
            Probe* main = nullptr;
            Probe* other = nullptr;
            Application->CreateForm(data);
            Application->CreateForm(main);
            Application->CreateForm(other);
            bool ok = Application->MainForm() == main && main->created == 1 && other->created == 1;
            other->close(); // another form's close ends nothing
            ok = ok && !Application->Terminated();
            main->show();
            main->close();
            ok = ok && Application->Terminated();
            Application->Run(); // returns at once
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The main form asks whether to close and a close request comes while it
// asks: the form closes then, once, the program ends, and the question ends
// with it; no box outlives the main form.
TEST(ApplicationDeathTest, CloseRequestedWhileTheMainFormAsksEndsTheProgram)
{
    EXPECT_EXIT(
        {
            AskingForm* main = nullptr;
            Application->CreateForm(main);
            main->show();
            bool ok = QTest::qWaitForWindowExposed(main);
            AfterRequest after;
            // 아니요 would keep the program, were the question still open.
            requestCloseWhileAsked(*main, 2, after);
            main->close();
            ok = ok && after.closes == 1 && !after.formVisible && !after.questionWaited;
            ok = ok && Application->Terminated() && main->closes == 1 && !main->isVisible() && !FrmUserMsg;
            if (!ok) // a program left running would never return from Run
                std::_Exit(1);
            Application->Run(); // returns at once
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ApplicationDeathTest, ModalLoopsAfterTerminateEndAtOnce)
{
    EXPECT_EXIT(
        {
            Application->Terminate();
            TForm form;
            const bool formEnded = form.ShowModal() == mrCancel && !form.isVisible();
            ordalo::ShowErrorDialog("끝");
            const bool boxEnded = ordalo::MsgBox("확인", "x", "", 1) == 0;
            std::_Exit(formEnded && boxEnded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
