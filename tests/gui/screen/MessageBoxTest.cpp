/*
 * Drives the real message box window through ordalo::MsgBox. showBox queues a zero-delay callback
 * and then calls MsgBox. Once FrmUserMsg is the active window, the callback runs the case's steps
 * inside the modal loop, and it clicks button 1 if they left MsgResult at 0. The tests cover
 * returned button numbers, focus colour, nested calls, layout and centring, huge texts, colour
 * drawing, caption errors, the TestBoxes hook and application shutdown. They also check that
 * FrmUserMsg and MsgBoxShowing return to null and false.
 */
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "gui/screen/MessageBox.h"
#include "gui/screen/TFrmUserMsg.h"
#include "platform/app/TApplication.h"
#include "platform/app/TestBoxes.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

using namespace std::string_literals;

namespace {

using Steps = std::function<void(TFrmUserMsg&)>;

QPushButton* button(TFrmUserMsg& box, int number)
{
    // Buttons are named BitBtn1, BitBtn2 and so on, each number matching what MsgBox returns when
    // that button is pressed.
    return box.findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number));
}

void pressKey(Qt::Key key)
{
    // Keys go to whichever widget has focus, so a Tab moves later keys to the next button; a
    // failed ASSERT_NE leaves only this helper, not the test.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

bool boxWindowExists()
{
    // True while any TFrmUserMsg top-level window still exists, meaning the box was not destroyed
    // after it ended.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmUserMsg*>(window))
            return true;
    return false;
}

// Calls MsgBox; `steps` run inside its modal loop once the box is active.
int showBox(const std::string& caption, const std::string& text, const std::string& buttons, int icon,
            const Steps& steps)
{
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        // The steps run only once the box is the active window, so their keys and clicks reach it.
        if (ordalo::test::WaitUntil([] { return FrmUserMsg && FrmUserMsg->isActiveWindow(); }))
            steps(*FrmUserMsg);
        else
            ADD_FAILURE() << "the box did not become active";
        // A box the steps left open would hang the test.
        if (FrmUserMsg && FrmUserMsg->MsgResult() == 0) {
            ADD_FAILURE() << "the steps left the box open";
            button(*FrmUserMsg, 1)->click();
        }
    });
    // Blocks in the box's modal loop until the steps or the fallback above press a button.
    return ordalo::MsgBox(caption, text, buttons, icon);
}

struct KeyCase {
    const char* name;
    std::string buttons;
    Steps steps;
    int result;
};

} // namespace

TEST(MessageBoxTest, ButtonsAndKeysGiveTheButtonNumber)
{
    const std::vector<KeyCase> cases = {
        {"click on the second button", "예|아니요",
         [](TFrmUserMsg& box) { QTest::mouseClick(button(box, 2), Qt::LeftButton); }, 2},
        {"Enter presses the default button", "예|아니요", [](TFrmUserMsg&) { pressKey(Qt::Key_Return); }, 1},
        {"Enter presses the focused button", "예|아니요|취소",
         [](TFrmUserMsg&) {
             // Tab moves focus from button 1 to button 2, so Enter presses it and 2 comes back.
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Enter);
         },
         2},
        {"Esc presses the cancel button", "예|아니요|취소", [](TFrmUserMsg&) { pressKey(Qt::Key_Escape); }, 3},
        {"a blank list gives one button", "", [](TFrmUserMsg&) { pressKey(Qt::Key_Return); }, 1},
        {"Esc does nothing without a cancel button", "취소|예",
         [](TFrmUserMsg& box) {
             // Only the last caption is checked for 취, so "취소|예" has no cancel button; Esc leaves
             // the box open with MsgResult 0 until button 2 is clicked.
             pressKey(Qt::Key_Escape);
             QCoreApplication::processEvents();
             EXPECT_TRUE(box.isVisible());
             EXPECT_EQ(box.MsgResult(), 0);
             QTest::mouseClick(button(box, 2), Qt::LeftButton);
         },
         2},
        {"closing the window is refused", "예|아니요",
         [](TFrmUserMsg& box) {
             // Closing by the window is refused: close() returns false and the box stays until a
             // button is pressed.
             EXPECT_FALSE(box.close());
             QCoreApplication::processEvents();
             EXPECT_TRUE(box.isVisible());
             QTest::mouseClick(button(box, 2), Qt::LeftButton);
         },
         2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(showBox("확인", "질문", c.buttons, 1, c.steps), c.result);
        // Every way of ending the box must clear the shown flag and the global and destroy the
        // window.
        EXPECT_FALSE(MsgBoxShowing);
        EXPECT_EQ(FrmUserMsg, nullptr);
        EXPECT_FALSE(boxWindowExists());
    }
}

TEST(MessageBoxTest, FocusedButtonHasBlueText)
{
    showBox("확인", "질문", "예|아니요", 1, [](TFrmUserMsg& box) {
        const QColor blue(0, 0, 255);
        // Button 1 starts focused with blue text; after Tab it turns black and button 2 turns
        // blue.
        EXPECT_EQ(button(box, 1)->palette().color(QPalette::ButtonText), blue);
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(button(box, 1)->palette().color(QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(button(box, 2)->palette().color(QPalette::ButtonText), blue);
        button(box, 1)->click();
    });
}

TEST(MessageBoxTest, NestedCallReturnsZeroAndLeavesTheOpenBoxAlone)
{
    const int outer = showBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1, [](TFrmUserMsg& box) {
        // A second MsgBox while one is showing returns 0 at once, and must neither retitle the
        // open box nor show a third button.
        EXPECT_EQ(ordalo::MsgBox("~2주문에러", "다른 상자", "확인|취소|다시", 2), 0);
        EXPECT_EQ(FrmUserMsg, &box);
        EXPECT_TRUE(MsgBoxShowing);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("종료확인"));
        EXPECT_FALSE(button(box, 3)->isVisibleTo(&box));
        QTest::mouseClick(button(box, 2), Qt::LeftButton);
    });
    EXPECT_EQ(outer, 2);
}

TEST(MessageBoxTest, LaysOutAndCentresTheWindow)
{
    // "~3" gives scheme 3 and its background, icon 7 is used, and the empty button list gives one
    // "확 인" button.
    showBox("~3확인", "한 줄", "", 7, [](TFrmUserMsg& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("확인"));
        EXPECT_EQ(box.palette().color(QPalette::Window), QColor(236, 249, 242));
        QWidget* panel = box.findChild<QWidget*>(QStringLiteral("Panel1"));
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(236, 249, 242));
        // Of the six icon labels, only Image6 shows for icon 7.
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Image%1").arg(i))->isVisibleTo(&box), i == 6) << i;

        // The box is 300 by 87, the button panel fills the bottom 35 pixels from y 52, and the
        // lone button sits at (300 - 89) / 2 = 105.
        EXPECT_EQ(box.size(), QSize(300, 87));
        EXPECT_EQ(panel->geometry(), QRect(0, 52, 300, 35));
        EXPECT_EQ(button(box, 1)->text(), QStringLiteral("확 인"));
        EXPECT_EQ(button(box, 1)->geometry(), QRect(105, 4, 89, 25));
        EXPECT_FALSE(button(box, 2)->isVisibleTo(&box));
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("img1"))->pos(), QPoint(64, 20));

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Spare space is halved and rounded down, so on a 1920 by 1080 screen the corner lands at
        // (810, 496).
        const QPoint centred(screen.x() + static_cast<int>(std::floor((screen.width() - 300) / 2.0)),
                             screen.y() + static_cast<int>(std::floor((screen.height() - 87) / 2.0)));
        EXPECT_EQ(box.geometry().topLeft(), centred);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        button(box, 1)->click();
    });
}

// However long the text, the box stays inside the screen: a line too wide is
// cut, and the lines that fit are drawn whole.
TEST(MessageBoxTest, LongTextsStayInsideTheScreen)
{
    // Each text is at least 2 MiB: one unbroken line, Hangul after a short line, repeated colour
    // codes, and bars giving far more than five lines.
    const std::string megabytes(2 * 1024 * 1024, 'w');
    std::string hangul;
    while (hangul.size() < 2 * 1024 * 1024)
        hangul += "재고부족";
    std::string coded;
    while (coded.size() < 2 * 1024 * 1024)
        coded += "\012ab\005cd";
    std::string bars;
    while (bars.size() < 2 * 1024 * 1024)
        bars += "줄|";
    const struct {
        const char* name;
        std::string text;
        int lines;
    } cases[] = {
        {"two megabytes in one line", megabytes, 1},
        {"two megabytes of Hangul", "짧은 줄|" + hangul, 2},
        {"two megabytes of colour codes", coded, 1},
        {"the fifth line holding the rest", bars, 5},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showBox("주문에러", c.text, "확인", 2, [&](TFrmUserMsg& box) {
            EXPECT_LE(box.frameGeometry().width(), screen.width());
            EXPECT_LE(box.frameGeometry().height(), screen.height());
            for (int i = 1; i <= 5; ++i) {
                const QLabel* line = box.findChild<QLabel*>(QStringLiteral("img%1").arg(i));
                // Lines are drawn in labels img1 to img5, and any beyond the expected count must
                // stay hidden; the bars case fills all five.
                EXPECT_EQ(line->isVisibleTo(&box), i <= c.lines) << i;
                if (line->isVisibleTo(&box)) {
                    // A shown line must end inside the box, so an over-wide line was cut rather
                    // than the window growing past the screen.
                    EXPECT_LE(line->geometry().right(), box.width()) << i;
                }
            }
            button(box, 1)->click();
        });
    }
}

TEST(MessageBoxTest, ColourCodesDrawTheirColours)
{
    // Counts the pixels of a line image that are clearly red, and clearly dark.
    const auto inks = [](TFrmUserMsg& box, int line) {
        const QImage image = box.findChild<QLabel*>(QStringLiteral("img%1").arg(line))->pixmap().toImage();
        int red = 0;
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pixels with alpha under 200 are skipped, so the transparent background and faint
                // edges count as neither colour.
                if (c.alpha() < 200)
                    continue;
                red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            }
        return std::pair{red, dark};
    };
    showBox("확인", "검정 글자\r\n빨간 글자", "", 1, [&](TFrmUserMsg& box) {
        const auto [firstRed, firstDark] = inks(box, 1);
        const auto [secondRed, secondDark] = inks(box, 2);
        EXPECT_EQ(firstRed, 0);
        EXPECT_GT(firstDark, 0);
        EXPECT_GT(secondRed, 0);
        EXPECT_EQ(secondDark, 0);
        button(box, 1)->click();
    });
}

TEST(MessageBoxTest, CaptionWithoutSchemeDigitShowsNothingAndThrows)
{
    // The caption is parsed before any window is made, so the throw leaves no box, flag or global
    // behind.
    EXPECT_THROW(ordalo::MsgBox("~x확인", "내용", "", 1), std::invalid_argument);
    EXPECT_EQ(FrmUserMsg, nullptr);
    EXPECT_FALSE(MsgBoxShowing);
    EXPECT_FALSE(boxWindowExists());
}

TEST(MessageBoxTest, TestHookAnswersAndRecordsWithoutAWindow)
{
    // Queues the answer 2 for the next box; boxes are then recorded instead of shown.
    TestBoxes boxes{2};
    // The data module reaches the box through the window hooks.
    EXPECT_EQ(ordalo::screen::MsgBox("~2주문에러", "재고가 부족합니다|다시 확인", "확인|취소", 2), 2);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    const ShownBox& shown = boxes.Shown.front();
    EXPECT_EQ(shown.kind, ShownBox::Kind::MessageBox);
    // The record keeps the caption without its "~2" prefix, the scheme separately, and the text
    // split at '|'.
    EXPECT_EQ(shown.caption, "주문에러");
    EXPECT_EQ(shown.colorScheme, 2);
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"재고가 부족합니다", "다시 확인"}));
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"확인", "취소"}));
    // 2, because the last caption starts with 취.
    EXPECT_EQ(shown.cancelButton, 2);
    EXPECT_EQ(shown.icon, 2);
    EXPECT_FALSE(boxWindowExists());
    // With no answer queued the default button is pressed.
    EXPECT_EQ(ordalo::MsgBox("확인", "x", "예|아니요", 1), 1);
}

TEST(MessageBoxTest, KoreanTextIsDrawnInAKoreanFont)
{
    showBox("~4주문확인",
            "\x0a"
            "바로 Ordalo\x00"
            "의 장바구니에 담을까요?|\x05수량: 3"s,
            "예|아니요|취소", 1, [](TFrmUserMsg& box) {
                const QFontInfo used(box.font());
                // The box's font must resolve to a Nanum family that has the glyph 장, so Hangul is
                // not drawn from a fallback.
                EXPECT_TRUE(used.family().startsWith(QStringLiteral("Nanum"))) << used.family().toStdString();
                EXPECT_TRUE(QFontMetrics(box.font()).inFontUcs4(U'장'));
                // A picture to look at: ORDALO_SCREENSHOT_DIR=/tmp screen_window_tests --gtest_filter=*Korean*
                if (const QByteArray dir = qgetenv("ORDALO_SCREENSHOT_DIR"); !dir.isEmpty())
                    box.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/ordalo-message-box.png"));
                button(box, 1)->click();
            });
}

TEST(MessageBoxDeathTest, EndOfTheApplicationEndsTheBoxWithZero)
{
    // EXPECT_EXIT runs the block in a child process, whose exit code carries all the checks below.
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] {
                (void)ordalo::test::WaitUntil([] { return FrmUserMsg && FrmUserMsg->isActiveWindow(); });
                // Ending the application while the box waits must end its loop with result 0.
                Application->Terminate();
            });
            const int during = ordalo::MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1);
            // A box opened after the end was asked for ends at once.
            const int after = ordalo::MsgBox("확인", "x", "", 1);
            std::_Exit(during == 0 && after == 0 && !MsgBoxShowing && !FrmUserMsg ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
