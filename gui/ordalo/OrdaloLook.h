#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <initializer_list>

class QFrame;
class QWidget;
class TRealDBGrid;
class TwLabel;

// The look shared by the main window's areas: its colours, its fonts and
// the small makers of panels and captions.
namespace ordalo::look {

// A colour written as the class library writes it: $BBGGRR.
QColor FromTColor(unsigned value);

inline const QColor kWindow = FromTColor(0xFBFCFD);
inline const QColor kTopBar = FromTColor(0xEEF0F2);
inline const QColor kTicker = FromTColor(0x1D85E2);
inline const QColor kCartTitle = FromTColor(0x1075FE);
inline const QColor kPanel(249, 245, 242);
inline const QColor kGridBackground(253, 252, 251);
inline const QColor kGridTitleText(82, 67, 54);
inline const QColor kGridTitleBack(249, 245, 242);
inline const QColor kGridLines(205, 190, 180);
inline const QColor kGridSelection(254, 117, 16);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlue(0, 0, 255);

// "돋움" at a pixel height (mapped to an installed Korean font).
QFont Dotum(int pixels, bool bold = false);

void SetBackground(QWidget* widget, const QColor& colour);
void SetTextColour(QWidget* widget, const QColor& colour);

// A panel filled with `colour`.
void StylePanel(QFrame* panel, const QColor& colour);

// A caption without a name of its own, placed at `geometry`.
TwLabel* Caption(QWidget* parent, const char* text, const QRect& geometry);

// The widest figures that the grids and labels show whole, as they show
// them: amounts in won, stock, and quantities (typed and shown without
// separators).
inline constexpr const char* kWidestAmount = "99,999,999";
inline constexpr const char* kWidestStock = "99,999";
inline constexpr const char* kWidestQuantity = "99999";

// One column of a grid as the form sets it; columns start read-only. A
// column with a widest figure shows it whole once the grid fits its columns
// (TRealDBGrid::FitWidestTexts).
struct GridColumn {
    const char* title;
    const char* field;
    int width;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const char* format = "";
    const char* widest = "";
};
void AddGridColumn(TRealDBGrid* grid, const GridColumn& column);
void AddGridColumns(TRealDBGrid* grid, std::initializer_list<GridColumn> columns);

// The grids' common look: fonts, colours, title row and rows of the given
// heights, whole rows selected, no row indicator.
void StyleGrid(TRealDBGrid* grid, int rowHeight, int titleHeight);

} // namespace ordalo::look
