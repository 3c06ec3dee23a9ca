/*
 * Drives real widgets through Qt Test. Clicks land on the computed centre of a grid cell, a tab or
 * a widget. Typing goes in as key presses or as input-method commits. waitUntil keeps handling
 * events so the program reacts between steps, and the grid helpers find columns by their shown
 * title.
 */
#include "UserInput.h"

#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace ordalo::test {
namespace {

QPoint cellCentre(TRealDBGrid& grid, int row, const std::string& title)
{
    // The first column whose title matches is used; if the model rejects the index, as for a row
    // past the end, the search stops and falls through to the error.
    for (int column = 0; column < grid.ColumnCount(); ++column)
        if (grid.Columns(column).Title() == title) {
            const QModelIndex cell = grid.model()->index(row, column);
            if (!cell.isValid())
                break;
            // Scrolled first so the cell's rectangle lies inside the viewport, where the click is
            // delivered.
            grid.scrollTo(cell);
            return grid.visualRect(cell).center();
        }
    throw RoadError(grid.objectName().toStdString() + " has no row " + std::to_string(row) + " in column " + title);
}

} // namespace

void waitUntil(const std::function<bool()>& done, const std::string& what, int seconds)
{
    // qWaitFor handles events while it polls done; the default 60 seconds becomes a 60000 ms
    // bound.
    if (!QTest::qWaitFor(done, seconds * 1000))
        throw RoadError("did not happen: " + what);
}

std::vector<ShownRow> shownRows(const TRealDBGrid& grid)
{
    std::vector<ShownRow> rows;
    const QAbstractItemModel& model = *grid.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        ShownRow shown;
        // Hidden columns leave no key; of two visible columns with one title, the later one's text
        // wins.
        for (int column = 0; column < grid.ColumnCount(); ++column)
            if (grid.Columns(column).Visible())
                shown[grid.Columns(column).Title()] = model.index(row, column).data().toString().toStdString();
        rows.push_back(std::move(shown));
    }
    return rows;
}

void clickCell(TRealDBGrid& grid, int row, const std::string& title)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, title));
}

void doubleClickCell(TRealDBGrid& grid, int row, const std::string& title)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, title));
}

void chooseTab(TPageControl& pages, int index)
{
    QTabBar& tabs = *pages.tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
}

void click(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

void typeInto(QLineEdit& edit, const std::string& text)
{
    click(edit);
    // With everything selected, the first character typed replaces the old contents.
    edit.selectAll();
    for (const QChar c : QString::fromStdString(text)) {
        // ASCII goes as real key presses; anything else, taken one UTF-16 unit at a time, is sent
        // as an input-method commit.
        if (c.unicode() < 0x80) {
            QTest::keyClick(&edit, c.toLatin1());
        } else {
            // Hangul comes from the input method, a composed syllable at a time.
            QInputMethodEvent composed;
            composed.setCommitString(c);
            QApplication::sendEvent(&edit, &composed);
        }
    }
}

} // namespace ordalo::test
