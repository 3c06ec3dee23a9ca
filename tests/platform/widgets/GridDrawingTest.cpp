/*
 * Checks how the data grid shows the cart query: the model's text, alignment, titles and hidden
 * columns; how FitWidestTexts widens a figure column at the cost of the text columns; and the
 * draw, title-click and marker callbacks. The handlers read fields of the cart query while a row
 * is painted, and the tests compare what they read with the row reached through TRowPeek, so each
 * paint must show its own row and leave the current record where it was. Paints are forced with
 * grab(), and error dialogs are counted through TestBoxes after the event loop has run.
 */
#include "GridTest.h"
#include "platform/app/TestBoxes.h"
#include "platform/widgets/TDBGridDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>

using ::testing::ElementsAre;

namespace {

class GridDrawingTest : public GridTest {
protected:
    // Reads the line number with a TRowPeek on the given row in scope; this is the same field the
    // handlers read while painting, so it tells which line a painted row should have read.
    std::string lineOfRow(int row)
    {
        TADOQuery::TRowPeek peek(cart, row);
        return cart.FieldByName("USER_CART_SEQ").AsString();
    }
};

} // namespace

TEST_F(GridDrawingTest, CellsShowTheirFieldsInTheColumnsFormat)
{
    exec("UPDATE Cart SET BUY_PRICE = 1234567 WHERE USER_CART_SEQ = 3");
    cart.Open();
    const QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->index(2, 0).data().toString(), "파스");
    EXPECT_EQ(model->index(2, 2).data().toString(), "1,234,567");
    // Only the right-alignment bit is compared, so any other alignment flags in the role do not
    // matter.
    EXPECT_EQ(model->index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "수량");
    grid->Columns(2).SetVisible(false);
    EXPECT_TRUE(grid->isColumnHidden(2));
    // The width is the 120 given to AddColumn in the fixture.
    EXPECT_EQ(grid->Columns(0).Width(), 120);
}

// A figure column too narrow for its widest figure (whatever its digits) is
// widened; the text columns give the pixels, the widest first and down to
// the narrowest a column can be, a hidden column gives none, and a fit
// starts again from the widths given.
TEST_F(GridDrawingTest, FittedFiguresTakeTheirWidthFromTheWidestTextColumns)
{
    grid->Columns(2).SetWidestText("99,999,999");
    const QFontMetrics metrics(grid->font());
    int needed = 0;
    // Digits can differ in width, so the needed width is that of the text with every 9 replaced by
    // each digit in turn, keeping the widest.
    for (const QChar digit : QStringLiteral("0123456789"))
        needed = std::max(needed, metrics.horizontalAdvance(QStringLiteral("99,999,999").replace(u'9', digit)));
    // The cell's margins and its grid line.
    needed += 2 * TDBGridDelegate::kTextMargin + 1;
    // The figure column is given 30 pixels in every case but one, so this is what the text columns
    // must give up.
    const int missing = needed - 30;
    // The header's minimum section size is the floor at which a giving column stops.
    const int narrowest = grid->horizontalHeader()->minimumSectionSize();

    struct Case {
        const char* name;
        std::array<int, 3> given;
        bool quantityHidden;
        std::array<int, 3> shown;
    };
    // For example, in the second case the name column first gives down to the quantity's 60, then
    // both share the 130 - missing pixels left, with the odd pixel going to the name column; with
    // the quantity hidden, the name column gives everything, even below 100.
    const Case cases[] = {
        {"the name gives", {150, 60, 30}, false, {150 - missing, 60, needed}},
        {"the name, then both", {70, 60, 30}, false, {(130 - missing + 1) / 2, (130 - missing) / 2, needed}},
        {"down to the narrowest", {40, 40, 30}, false, {narrowest, narrowest, needed}},
        {"a figure that fits", {150, 60, 200}, false, {150, 60, 200}},
        {"a hidden column gives nothing", {110, 100, 30}, true, {110 - missing, 100, needed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            grid->Columns(i).SetWidth(c.given[static_cast<std::size_t>(i)]);
        grid->Columns(1).SetVisible(!c.quantityHidden);
        // The second pass checks that fits do not pile up: the shown widths and GivenWidth are the
        // same after each fit.
        for (int fit = 0; fit < 2; ++fit) {
            grid->FitWidestTexts();
            // The quantity column is shown so its width can be read, then hidden again before the
            // next pass.
            grid->Columns(1).SetVisible(true);
            EXPECT_EQ((std::array{grid->Columns(0).Width(), grid->Columns(1).Width(), grid->Columns(2).Width()}),
                      c.shown);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(grid->Columns(i).GivenWidth(), c.given[static_cast<std::size_t>(i)]);
            grid->Columns(1).SetVisible(!c.quantityHidden);
        }
    }
}

TEST_F(GridDrawingTest, DrawCellReadsThePaintedRowAndItsColoursArePainted)
{
    const QColor health(235, 245, 245);
    std::map<int, std::string> painted; // row -> line read while painting it
    // The handler runs while a row is painted; it records the line the query shows at that moment
    // and tints the row of the named goods.
    grid->OnDrawCell = [&](TRealDBGrid*, TDrawCellInfo& cell) {
        painted[cell.Row] = cart.FieldByName("USER_CART_SEQ").AsString();
        if (cart.FieldByName("Goods_NM").AsString() == "파스")
            cell.Background = health;
    };
    cart.Open();
    // grab() forces a paint of the viewport, so every visible row goes through the handler.
    const QImage image = grid->viewport()->grab().toImage();
    ASSERT_EQ(painted.size(), 5u);
    for (const auto& [row, line] : painted)
        EXPECT_EQ(line, lineOfRow(row)) << row;
    EXPECT_EQ(cart.RecNo(), 1); // painting moved nothing

    // Away from the text, at the right end of the painted cells.
    const QRect pasCell = grid->visualRect(grid->model()->index(2, 0));
    const QRect otherCell = grid->visualRect(grid->model()->index(3, 0));
    EXPECT_EQ(image.pixelColor(pasCell.right() - 3, pasCell.center().y()), health);
    // Row index 3 holds other goods, so its background is not the tint.
    EXPECT_NE(image.pixelColor(otherCell.right() - 3, otherCell.center().y()), health);
}

TEST_F(GridDrawingTest, TitleClicksCycleTheirSortMark)
{
    std::vector<std::string> marks;
    grid->OnColumnTitleClick = [&](TRealDBGrid* sender, TDBGridColumn& column) {
        // Clearing the mark of every other column leaves at most one column marked.
        for (int i = 0; i < sender->ColumnCount(); ++i)
            if (i != column.Index())
                sender->Columns(i).SetSortMark(0);
        // Repeated clicks on one column give 1, 2, 1 and so on; a column with no mark starts at 1.
        const int mark = column.SortMark() == 1 ? 2 : 1;
        column.SetSortMark(mark);
        // The list is opened again in the new order.
        cart.Close();
        cart.SQL.Clear();
        // Mark 2 sorts descending, and the field name comes from the clicked column.
        cart.SQL.Add("SELECT * FROM Cart ORDER BY " + column.FieldName() + (mark == 2 ? " Desc" : ""));
        cart.Open();
        marks.push_back(std::to_string(column.Index()) + ":" + std::to_string(mark));
    };
    cart.Open();
    QHeaderView* titles = grid->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 10, titles->height() / 2));
    };
    clickTitle(1);
    clickTitle(1);
    clickTitle(1);
    // After three clicks column 1 has mark 1, shown as an up triangle after its title.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "수량 \u25B2");
    // A click on another column clears column 1's mark and sorts by amount ascending, so row 0
    // shows the smallest amount, 300.
    clickTitle(2);
    EXPECT_THAT(marks, ElementsAre("1:1", "1:2", "1:1", "2:1"));
    EXPECT_EQ(grid->Columns(1).SortMark(), 0);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "수량");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "금액 \u25B2");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "300");
}

TEST_F(GridDrawingTest, AMarkerClickMakesItsRowCurrentThenReports)
{
    exec("UPDATE Cart SET Cart_Chk = 1 WHERE USER_CART_SEQ = 4");
    // Markers are shown in the vertical header, 22 pixels wide.
    grid->SetShowMarkers(true, 22);
    std::map<int, std::pair<std::string, bool>> drawn; // row -> line, ticked
    grid->OnDrawMarker = [&](TRealDBGrid*, TDrawMarkerInfo& marker) {
        marker.Value = cart.FieldByName("Cart_Chk").AsBoolean();
        drawn[marker.Row] = {cart.FieldByName("USER_CART_SEQ").AsString(), marker.Value};
    };
    std::vector<std::string> clicks;
    grid->OnMarkerClick = [&](TRealDBGrid*, int row) {
        const std::string line = cart.FieldByName("USER_CART_SEQ").AsString();
        clicks.push_back(std::to_string(row) + ":" + line);
        // Tick the line, read the lines again and find it, as the cart does.
        exec("UPDATE Cart SET Cart_Chk = not Cart_Chk WHERE USER_CART_SEQ = " + line);
        // Requery and Locate take the query back to the clicked line, and the grid's current row
        // is then checked to follow it.
        cart.Requery();
        cart.Locate("USER_CART_SEQ", TVariant(line));
    };
    cart.Open();
    window.grab();
    ASSERT_EQ(drawn.size(), 5u);
    for (const auto& [row, mark] : drawn)
        EXPECT_EQ(mark, std::make_pair(lineOfRow(row), row == 3)) << row;

    QHeaderView* markers = grid->verticalHeader();
    EXPECT_TRUE(markers->isVisible());
    QTest::mouseClick(markers->viewport(), Qt::LeftButton, {},
                      QPoint(markers->width() / 2, markers->sectionViewportPosition(1) + markers->sectionSize(1) / 2));
    EXPECT_THAT(clicks, ElementsAre("1:2"));
    EXPECT_EQ(cart.RecNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    drawn.clear();
    window.grab();
    EXPECT_TRUE(drawn[1].second);
    EXPECT_TRUE(drawn[3].second);
    EXPECT_FALSE(drawn[0].second);
}

// A draw handler that fails for one row never unwinds the painting: the other
// rows are painted as their handler says, and the error reaches the error
// dialog after the paint, once while the fault stays; after a paint without
// error the next failure is shown again.
TEST_F(GridDrawingTest, AFailingDrawHandlerIsShownOnceAfterThePaint)
{
    const QColor mark(235, 245, 245);
    // failing is turned off for one paint later on, to give the paint without error after which a
    // new fault is shown again.
    bool failing = true;
    std::set<int> drawn;
    // Fails for row 2, marks row 3.
    const auto draw = [&](int row, QColor& background) {
        drawn.insert(row);
        if (failing && row == 2)
            throw std::runtime_error("목록을 그릴 수 없습니다");
        if (row == 3)
            background = mark;
    };
    struct Case {
        const char* what;
        std::function<void()> install;
        std::function<QPoint(int row)> pointOfRow; // in the window, away from any text
    };
    const Case cases[] = {
        {"cells",
         [&] { grid->OnDrawCell = [&](TRealDBGrid*, TDrawCellInfo& cell) { draw(cell.Row, cell.Background); }; },
         [&](int row) {
             const QRect cell = grid->visualRect(grid->model()->index(row, 0));
             return grid->viewport()->mapTo(&window, QPoint(cell.right() - 3, cell.center().y()));
         }},
        {"markers",
         [&] {
             grid->SetShowMarkers(true, 22);
             grid->OnDrawMarker = [&](TRealDBGrid*, TDrawMarkerInfo& marker) { draw(marker.Row, marker.Background); };
         },
         [&](int row) {
             QHeaderView* markers = grid->verticalHeader();
             return markers->viewport()->mapTo(&window, QPoint(2, markers->sectionViewportPosition(row) + 2));
         }},
    };
    cart.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBoxes boxes;
        failing = true;
        // The cell handler is cleared before each case, so the markers case paints with only its
        // own failing handler.
        grid->OnDrawCell = nullptr;
        c.install();
        drawn.clear();
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(boxes.Shown.empty()) << "nothing is shown while the grid paints";
        // Row 2 throws, yet rows 3 and 4 are still drawn and row 3 still gets its colour.
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(image.pixelColor(c.pointOfRow(3)), mark);
        EXPECT_EQ(cart.RecNo(), 1);
        // The dialog comes only once the event loop runs, after the paint.
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].kind, ShownBox::Kind::ErrorDialog);
        EXPECT_EQ(boxes.Shown[0].text, "목록을 그릴 수 없습니다");

        // A second paint with the same fault adds no dialog.
        window.grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Shown.size(), 1u) << "the same fault is not shown at every paint";

        // A paint without error in between makes the next failure count as new.
        failing = false;
        window.grab();
        failing = true;
        window.grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Shown.size(), 2u) << "a fault after a clean paint is shown again";
    }
}
