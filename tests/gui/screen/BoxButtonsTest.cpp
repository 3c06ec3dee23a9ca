// Every kind of box the program shows speaks the program's language and is
// wide enough for its caption.

#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/zip/ZipScreen.h"
#include "gui/screen/MessageBox.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

// What a box showed: its caption, width and the texts of its buttons.
struct SeenBox {
    std::string caption;
    int width = 0;
    std::vector<std::string> buttons;
};

// Runs `show`, which opens a box modally; inside the box's loop notes what
// it shows and then closes it by its first button.
SeenBox seeBox(const std::function<void()>& show)
{
    SeenBox seen;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        if (!QTest::qWaitFor([] {
                const QWidget* box = QApplication::activeModalWidget();
                return box && box->isVisible();
            })) {
            ADD_FAILURE() << "no box came";
            return;
        }
        QWidget* box = QApplication::activeModalWidget();
        seen.caption = box->windowTitle().toStdString();
        seen.width = box->width();
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(),
                  [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
        for (const QAbstractButton* button : buttons)
            seen.buttons.push_back(button->text().toStdString());
        if (!buttons.empty())
            buttons.front()->click();
    });
    show();
    return seen;
}

std::vector<std::string> sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Each kind of box, shown for real: its buttons read as the Korean desktop
// reads them, never Qt's English names, and it is wider than its caption in
// a bold face plus a title bar's icon and its three buttons (24 pixels
// each), so that the window system does not cut the caption short.
TEST(BoxButtons, EveryKindOfBoxNamesItsButtonsInKoreanAndShowsItsCaptionWhole)
{
    struct Case {
        const char* kind;
        std::function<void()> show;
        std::string caption;
        std::vector<std::string> buttons;
    };
    const std::string title = Application->Title();
    const Case cases[] = {
        {"plain message", [] { ShowMessageDialog("사용자 ID를 입력하시오!"); }, title, {"확인"}},
        {"error dialog", [] { ShowErrorDialog("비정상 입력으로 종료합니다"); }, title, {"확인"}},
        {"zip information",
         [] { screen::ZipMessageBox(kApplicationTitle, "압축 해제를 마쳤습니다", ZipBox::Information); },
         kApplicationTitle,
         {"확인"}},
        {"zip stop",
         [] { screen::ZipMessageBox(kApplicationTitle, "파일이 없습니다", ZipBox::Stop); },
         kApplicationTitle,
         {"확인"}},
        {"zip yes/no",
         [] { screen::ZipMessageBox(kApplicationTitle, "덮어쓰시겠습니까?", ZipBox::YesNo); },
         kApplicationTitle,
         {"예", "아니요"}},
        {"zip yes/no/cancel",
         [] { screen::ZipMessageBox(kApplicationTitle, "덮어쓰시겠습니까?", ZipBox::YesNoCancel); },
         kApplicationTitle,
         {"예", "아니요", "취소"}},
        {"zip input box",
         [] { screen::InputBox(kApplicationTitle, "비밀번호를 입력하시오"); },
         kApplicationTitle,
         {"확인", "취소"}},
        {"message box",
         [] { MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1); },
         "종료확인",
         {"예", "아니요"}},
        {"message box, no buttons named", [] { MsgBox("확인", "주문이 완료되었습니다", "", 1); }, "확인", {"확 인"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SeenBox seen = seeBox(c.show);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(sorted(seen.buttons), sorted(c.buttons));
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(c.caption));
        EXPECT_GE(seen.width, captionWidth + 4 * 24) << "caption " << captionWidth;
    }
}

} // namespace
} // namespace ordalo::test
