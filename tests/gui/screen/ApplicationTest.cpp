#include "foundation/ScreenHooks.h"
#include "gui/screen/MessageBox.h"
#include "gui/screen/TFrmUserMsg.h"
#include "gui/screen/WaitWindow.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/app/TestBoxes.h"
#include "support/Wait.h"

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
    QMetaObject::invokeMethod(&form, [&] { queuedRan = true; }, Qt::QueuedConnection);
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
    for (const Case& c : {Case{"굴림체", "NanumGothicCoding"}, Case{"굴림", "NanumGothic"}, Case{"돋움", "NanumGothic"}}) {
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
                Probe() { OnCreate = [this](QObject*) { ++created; }; }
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
