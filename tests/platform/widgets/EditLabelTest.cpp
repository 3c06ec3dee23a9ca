/*
 * Checks the label widgets' text and value accessors, and the edit widgets' enter, exit and
 * key-down events in a window that is really shown. The numeric label formats its value with
 * thousands separators by default and then with a display format that is set, without changing
 * Value(). The edit test records every event in order and checks that the numeric edit keeps only
 * the digits and the decimal point of what was typed.
 */
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumEdit.h"
#include "platform/widgets/TwNumLabel.h"
#include "support/Wait.h"

#include <QHBoxLayout>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(TwNumLabel, ShowsItsValueInTheDisplayFormat)
{
    TwNumLabel lbcmPrice;
    EXPECT_EQ(lbcmPrice.text(), "0");
    lbcmPrice.SetValue(1234567);
    EXPECT_EQ(lbcmPrice.text(), "1,234,567");
    lbcmPrice.SetDisplayFormat("#,##0원");
    EXPECT_EQ(lbcmPrice.text(), "1,234,567원");
    EXPECT_DOUBLE_EQ(lbcmPrice.Value(), 1234567);

    TwLabel lbItemName;
    lbItemName.SetCaption("감기약");
    EXPECT_EQ(lbItemName.Caption(), "감기약");
}

TEST(TwEdit, TellsEnteringLeavingAndKeys)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edAmount = new TwNumEdit(&window);
    auto* edItem = new TwEdit(&window);
    layout->addWidget(edAmount);
    layout->addWidget(edItem);
    std::vector<std::string> events;
    edAmount->OnEnter = [&](TwEdit*) { events.push_back("enter"); };
    edAmount->OnExit = [&](TwEdit*) { events.push_back("exit"); };
    edAmount->OnKeyDown = [&](TwEdit*, int& key, Qt::KeyboardModifiers) {
        events.push_back("key " + std::to_string(key));
        // The key arrives by reference, and the handler sets Return (13) to 0 in it after
        // recording it.
        if (key == 13)
            key = 0;
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, ordalo::test::kPatience));
    // The window's first control takes the focus as the window shows.
    edItem->setFocus();
    // Taking the focus back gives the second enter; the first exit came from the line above.
    edAmount->setFocus();
    // The letter a is reported as key 65 but never reaches the text, and the full stop arrives as
    // 190, so the edit ends up holding 12.5.
    QTest::keyClicks(edAmount, "1a2.5");
    QTest::keyClick(edAmount, Qt::Key_Return);
    edItem->setFocus();
    EXPECT_EQ(edAmount->Text(), "12.5");
    EXPECT_DOUBLE_EQ(edAmount->Value(), 12.5);
    EXPECT_THAT(
        events,
        ElementsAre("enter", "exit", "enter", "key 49", "key 65", "key 50", "key 190", "key 53", "key 13", "exit"));

    edItem->SetColor(QColor(255, 255, 225));
    EXPECT_EQ(edItem->Color(), QColor(255, 255, 225));
}
