#pragma once

#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "platform/app/TestBoxes.h"
#include "support/Wait.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

class TADOQuery;
class TRealDBGrid;
class TwEdit;

namespace ordalo::test {

// The main window shown, as the pharmacist works with its catalogue tabs.
// Its first showing has run (it clears the hub marks, so the tests fill the
// database afterwards); a test then lays out what the first activation
// leaves (startUp). Boxes the program shows are recorded, never shown.
class CatalogueWindow {
public:
    CatalogueWindow();

    // What the first activation leaves for a pharmacy of that display group
    // and area: the moment now, the supplier list and the category lists of
    // tabs 2 and 3 open, the boxes on "전체상품" and "전체공급업체".
    void startUp(const std::string& userGroup, const std::string& area);

    // Chooses the item `text` in a box's drop-down list as the user does
    // (an empty text closes the list without a choice) and returns once the
    // close-up has been handled.
    template <class Box>
    void choose(Box& box, const std::string& text)
    {
        bool closedUp = false;
        const auto handler = box.OnCloseUp;
        box.OnCloseUp = [&](Box* sender) {
            if (handler)
                handler(sender);
            closedUp = true;
        };
        box.showPopup();
        if (QTest::qWaitForWindowExposed(box.view()->window(), kPatience)) {
            if (text.empty()) {
                QTest::keyClick(box.view(), Qt::Key_Escape);
            } else {
                box.view()->setCurrentIndex(box.model()->index(box.findText(QString::fromStdString(text)), 0));
                QTest::keyClick(box.view(), Qt::Key_Return);
            }
        }
        const bool handled = WaitUntil([&] { return closedUp; });
        box.OnCloseUp = handler;
        EXPECT_TRUE(handled) << "no close-up of " << box.objectName().toStdString() << " choosing " << text;
    }

    // Types `text` into a search edit and presses Enter.
    void search(TwEdit& edit, const std::string& text);
    // Clicks the title of a grid's column.
    void clickTitle(TRealDBGrid& grid, int column);
    // Clicks, or double-clicks, a row of a grid.
    void clickRow(TRealDBGrid& grid, int row);
    void doubleClickRow(TRealDBGrid& grid, int row);

    // The product masters of a list in the order of its rows; "closed" for a
    // closed list.
    static std::string masters(TADOQuery& list);

    TestBoxes boxes;
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
};

} // namespace ordalo::test
