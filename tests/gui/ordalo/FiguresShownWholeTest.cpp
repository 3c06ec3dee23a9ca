#include "CatalogueWindow.h"
#include "platform/widgets/TDBGridDelegate.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "support/MallServer.h"
#include "support/Wait.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ordalo::test {
namespace {

// A place where the main window shows a figure: a column of a grid, or a
// label (column -1), by its component's name; and the widest figure it must
// show, written as it shows it. Every digit of the figure is tried as each of
// the ten digits, since a font's digits may differ in width.
struct FigureSpot {
    const char* component;
    int column;
    const char* figure;
};

const char* const kAmount = "99,999,999";

// Shown whatever catalogue tab is on show.
const FigureSpot kCartAndOfferSpots[] = {
    {"rgCart", 1, kAmount},                              // a supplier's cart total
    {"lbcmPrice", -1, kAmount},                          // the whole cart's total
    {"lbCMCnt", -1, "99999"},                            // suppliers in the cart
    {"rgSelCart", 3, kAmount},                           // a line's unit price
    {"rgSelCart", 4, "99999"},                           // its quantity
    {"rgSelCart", 5, kAmount},                           // its amount
    {"rgBusiList", 2, kAmount},                          // an offer's price
    {"lbMin", -1, kAmount},                              // the supplier's minimum order
    {"lbCurSum", -1, kAmount},                           // what the cart holds for it
    {"lbSelCnt", -1, "99999"},                           // offers of the product
    {"lbSaleTime", -1, "12-31 23:59:59~12-31 23:59:59"}, // a special sale's period
};

// Shown on their own page of the catalogue: each list's lowest price and
// each catalogue tab's item count.
const std::pair<int, FigureSpot> kPageSpots[] = {
    {1, {"rgList", 5, kAmount}},     {1, {"lbCount", -1, "99,999"}},  {2, {"rgList1", 5, kAmount}},
    {2, {"lbCount1", -1, "99,999"}}, {3, {"rgList2", 5, kAmount}},    {3, {"lbCount2", -1, "99,999"}},
    {4, {"rgList3", 5, kAmount}},    {4, {"lbCount3", -1, "99,999"}}, {5, {"rgMono", 5, kAmount}},
};

const FigureSpot kStock = {"rgBusiList", 3, "99,999"};

// The figure whole in the space it is drawn in: a grid's cell within the
// grid's view, less the grid line and the cell's margins; a label's contents
// within its panel.
void expectWhole(const QWidget& form, const FigureSpot& spot)
{
    SCOPED_TRACE(std::string(spot.component) + (spot.column >= 0 ? " column " + std::to_string(spot.column) : ""));
    const auto* widget = form.findChild<const QWidget*>(QString::fromUtf8(spot.component));
    ASSERT_NE(widget, nullptr);
    int space = 0;
    QFont font;
    if (const auto* grid = qobject_cast<const TRealDBGrid*>(widget)) {
        ASSERT_FALSE(grid->isColumnHidden(spot.column));
        const int left = grid->columnViewportPosition(spot.column);
        const int width = grid->columnWidth(spot.column);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + width, grid->viewport()->width()) << "the column runs past the grid's edge";
        space = width - (grid->showGrid() ? 1 : 0) - 2 * TDBGridDelegate::kTextMargin;
        font = grid->font();
    } else {
        const auto* label = qobject_cast<const QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << "the label runs past its panel";
        space = label->contentsRect().width() - 2 * label->margin();
        font = label->font();
    }
    const QFontMetrics metrics(font);
    QString widest;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString figure = QString::fromUtf8(spot.figure);
        for (QChar& character : figure)
            if (character.isDigit())
                character = QChar::fromLatin1(digit);
        if (metrics.horizontalAdvance(figure) > metrics.horizontalAdvance(widest))
            widest = figure;
    }
    EXPECT_LE(metrics.horizontalAdvance(widest), space) << widest.toStdString();
}

// The window over the stand-in mall's small catalogue, imported into the
// local tables, with the offers of a product listed from them.
struct OffersWindow : CatalogueWindow {
    explicit OffersWindow(const char* change)
    {
        for (const auto& file : std::filesystem::directory_iterator(catalogueFixture()))
            std::filesystem::copy_file(file.path(), rig.programDir() / file.path().filename());
        form.Button1Click(form.Button1);
        startUp("G07", "07");
        if (*change)
            rig.exec(change);
        QTest::mouseClick(form.btSearch, Qt::LeftButton);
        form.rgList->setFocus();
        QTest::keyClick(form.rgList, Qt::Key_Return);
    }
};

// Every figure a grid or label shows (prices, amounts, totals, quantities,
// stock, counts) shows whole at the window's design size and larger, on
// every catalogue tab, with the stock column shown or given way to the
// supplier's name.
TEST(FiguresShownWhole, EveryFigureFitsWhereItIsDrawn)
{
    struct Offers {
        const char* name;
        const char* change;
        bool stockShown;
    };
    const Offers offers[] = {
        {"stock shown", "", true},
        {"kept in stock by order",
         "UPDATE Seller_Chk SET sCheck = 1 WHERE Seller_CD = 71;"
         "UPDATE Goods_Info SET Object_Stock_YN = 'Y' WHERE Goods_CD = 1000000001",
         false},
    };
    const QSize sizes[] = {{1024, 767}, {1280, 960}, {1680, 1050}};
    for (const Offers& o : offers) {
        SCOPED_TRACE(o.name);
        OffersWindow w(o.change);
        ASSERT_EQ(w.form.rgBusiList->Columns(3).Visible(), o.stockShown);
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
            w.form.resize(size);
            ASSERT_TRUE(WaitUntil([&] { return w.form.size() == size; }));
            // The page on show as the window stands, then every other one
            // as the page change lays it out.
            const auto expectPageWhole = [&](int page) {
                for (const auto& [onPage, spot] : kPageSpots)
                    if (onPage == page)
                        expectWhole(w.form, spot);
            };
            const int shown = w.form.pcDrug->ActivePageIndex();
            expectPageWhole(shown);
            for (int page = 1; page <= 5; ++page) {
                if (page == shown)
                    continue;
                w.form.pcDrug->SetActivePageIndex(page);
                QCoreApplication::processEvents();
                w.form.FormResize(w.form.pcDrug);
                expectPageWhole(page);
            }
            for (const FigureSpot& spot : kCartAndOfferSpots)
                expectWhole(w.form, spot);
            if (o.stockShown)
                expectWhole(w.form, kStock);
        }
    }
}

} // namespace
} // namespace ordalo::test
