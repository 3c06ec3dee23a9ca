/*
 * Checks the single wait window that ShowWait and HideWait drive through the global Form_wait.
 * ShowWait creates the window on first use and updates it on later calls. It sets the caption and
 * the progress bar, clamping the bar into a range Qt draws as a plain bar. HideWait deletes the
 * window and its timer and clears Form_wait. The fixture hides the window after each test, so
 * every test starts with no window.
 */
#include "foundation/ScreenHooks.h"
#include "gui/screen/TForm_wait.h"
#include "gui/screen/WaitProgressBar.h"
#include "gui/screen/WaitWindow.h"
#include "support/Wait.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>

namespace {

class WaitWindowTest : public ::testing::Test {
protected:
    // Without this, a window left by one test would be the window that the next test's ShowWait
    // updates.
    void TearDown() override { ordalo::HideWait(); }
};

} // namespace

TEST_F(WaitWindowTest, ProgressFollowsTheBarsRules)
{
    // max and position go to ShowWait; shownMax and shownValue are what the bar must show, for
    // example a maximum of 0 shows as 0..1 with value 0.
    struct Case {
        const char* name;
        int max;
        int position;
        int shownMax;
        int shownValue;
    };
    const Case cases[] = {
        {"part of the way", 100, 40, 100, 40},
        {"import, files done of seven", 7, 3, 7, 3},
        {"a position above the maximum is a full bar", 7, 9, 7, 7},
        {"a maximum of 0 is an empty bar", 0, 0, 1, 0},
        {"a maximum of 0 stays empty whatever the position", 0, 5, 1, 0},
        {"a negative maximum is an empty bar", -1, 3, 1, 0},
        {"a negative position is an empty bar", 10, -5, 10, 0},
        {"the largest sizes", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    // Every case goes through the same open window, so each call must fully reset the range and
    // the value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ordalo::ShowWait("받는 중", c.max, c.position);
        const WaitProgressBar* bar = Form_wait->Progress;
        EXPECT_TRUE(bar->isVisible());
        // An empty range would make Qt's bar a busy indicator.
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), c.shownMax);
        EXPECT_EQ(bar->value(), c.shownValue);
    }
    // A new maximum comes before the position, so a position beyond the old
    // maximum shows.
    ordalo::ShowWait("받는 중", 100, 100);
    // Had the position been set against the old maximum of 100, 150 would have been clamped to
    // 100.
    ordalo::ShowWait("받는 중", 200, 150);
    EXPECT_EQ(Form_wait->Progress->value(), 150);
}

TEST_F(WaitWindowTest, ShowUpdatesOneWindowAndHideFreesIt)
{
    // The data module reaches the window through the window hooks.
    ordalo::screen::ShowWait("  ", 10, 1);
    ASSERT_NE(Form_wait, nullptr);
    // The QPointer goes null when the window is deleted, so the later checks can see the freeing
    // without touching a dangling pointer.
    QPointer<TForm_wait> first(Form_wait);
    EXPECT_TRUE(first->isVisible());
    // A caption of only spaces is replaced by this fixed message.
    EXPECT_EQ(first->label1->text(), QStringLiteral("자료정리 중 입니다. 기다려 주십시오..."));
    EXPECT_EQ(first->size(), QSize(595, 80));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(first->Timer1->isActive());
    EXPECT_EQ(first->Timer1->interval(), 500);

    // A second call while the window is open updates that same window, as the next line checks.
    ordalo::ShowWait(" Ordalo의 상품데이터를 구축하고 있습니다", 7, 2);
    EXPECT_EQ(Form_wait, first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->label1->text(), QStringLiteral(" Ordalo의 상품데이터를 구축하고 있습니다"));
    EXPECT_EQ(first->Progress->value(), 2);

    // The timer is watched on its own to prove it is freed along with the window.
    QPointer<QTimer> timer(first->Timer1);
    ordalo::screen::HideWait();
    EXPECT_EQ(Form_wait, nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(timer.isNull());
    // Hiding with no window open is allowed and leaves Form_wait null.
    ordalo::HideWait();
    EXPECT_EQ(Form_wait, nullptr);

    // After the window was freed, a new one is built with the same size and a visible bar.
    ordalo::ShowWait("다시", 1, 1);
    ASSERT_NE(Form_wait, nullptr);
    EXPECT_EQ(Form_wait->size(), QSize(595, 80));
    EXPECT_TRUE(Form_wait->Progress->isVisible());
}

TEST_F(WaitWindowTest, PictureBlinksOnlyWhileShown)
{
    ordalo::ShowWait("기다려 주십시오", 0, 0);
    TForm_wait* window = Form_wait;
    EXPECT_TRUE(window->Image1->isVisible());
    EXPECT_FALSE(window->Image2->isVisible());
    // WaitUntil polls, and the two waits in a row prove that the timer swaps the pictures one way
    // and then back.
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return window->Image2->isVisible() && !window->Image1->isVisible(); }));
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return window->Image1->isVisible() && !window->Image2->isVisible(); }));
    // Hiding stops the timer and showing starts it again.
    window->hide();
    EXPECT_FALSE(window->Timer1->isActive());
    window->show();
    EXPECT_TRUE(window->Timer1->isActive());
}

TEST_F(WaitWindowTest, ShownAnotherWayItSaysToWait)
{
    // Built and shown directly rather than through ShowWait, the window fills its label by itself,
    // with a different message.
    TForm_wait window;
    window.show();
    EXPECT_TRUE(ordalo::test::WaitUntil([&] { return !window.label1->text().isEmpty(); }));
    EXPECT_EQ(window.label1->text(), QStringLiteral("잠시만 기다리십시오..."));
}
