/*
 * Drives the shown main window as a user would, for the catalogue tests. The constructor shows the
 * form and waits for it to be exposed. startUp then sets the user's group and area, the start
 * stamp, the supplier list, the two category lists and the filter boxes' texts. The click and
 * search helpers send real Qt mouse and key events to the grids' viewports and headers. masters
 * reads a list's product master codes in row order.
 */
#include "CatalogueWindow.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "ordering/StartupStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "support/Wait.h"

#include <QDateTime>
#include <QHeaderView>

#include <stdexcept>

namespace ordalo::test {

CatalogueWindow::CatalogueWindow()
{
    form.show();
    // Throwing here stops a test from ever running against a window that is not on screen.
    if (!QTest::qWaitForWindowExposed(&form, kPatience))
        throw std::runtime_error("the main window does not show");
}

void CatalogueWindow::startUp(const std::string& userGroup, const std::string& area)
{
    UserChk.User_Group_CD = userGroup;
    UserChk.Object_Detail_CD = area;
    // Every activation takes the moment anew; the tests' sale periods hold
    // whenever that is.
    window.StartStamp() = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    ASSERT_TRUE(dmOrdalo->OpenQuery(*form.sqlSeller, SupplierListSql(userGroup)));
    // sqlCTG1 is opened with the "ETC" prefix and sqlCTG2 with "OTC". Each list is then rested on
    // its first row.
    for (const auto& [categories, prefix] : {std::pair{form.sqlCTG1, "ETC"}, std::pair{form.sqlCTG2, "OTC"}}) {
        ASSERT_TRUE(dmOrdalo->OpenQuery(*categories, CategoryListSql(prefix)));
        categories->First();
    }
    for (TwDataCombo* box : {form.cmbItem1, form.cmbItem3, form.cmbItem5, form.cmbItem7})
        box->SetText("전체상품");
    for (TwDataCombo* box : {form.cmbSeller, form.cmbSeller1, form.cmbSeller2, form.cmbSeller3})
        box->SetText("전체공급업체");
}

void CatalogueWindow::search(TwEdit& edit, const std::string& text)
{
    edit.SetText(text);
    // Enter is sent as a real key event, so the edit's own key handling runs the search.
    QTest::keyClick(&edit, Qt::Key_Return);
}

void CatalogueWindow::clickTitle(TRealDBGrid& grid, int column)
{
    QHeaderView* titles = grid.horizontalHeader();
    // Clicks the middle of the column's header section, in header viewport coordinates. For
    // example, a section at 120 that is 80 wide is clicked at x = 160, halfway down the header.
    QTest::mouseClick(
        titles->viewport(), Qt::LeftButton, {},
        QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2));
}

void CatalogueWindow::clickRow(TRealDBGrid& grid, int row)
{
    // Clicks the centre of the row's column-0 cell, in the grid viewport's coordinates.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
}

void CatalogueWindow::doubleClickRow(TRealDBGrid& grid, int row)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
}

std::string CatalogueWindow::masters(TADOQuery& list)
{
    if (!list.Active())
        return "closed";
    std::string out;
    for (int row = 0; row < list.RecordCount(); ++row) {
        // The field is read while the peek for this row is in scope, so each pass reads that row's
        // value.
        TADOQuery::TRowPeek peek(list, row);
        // Codes are joined by single spaces, so codes A1 and B2 give "A1 B2". An open list with no
        // rows gives "".
        out += (out.empty() ? "" : " ") + list.FieldByName("Goods_Master_CD").AsString();
    }
    return out;
}

} // namespace ordalo::test
