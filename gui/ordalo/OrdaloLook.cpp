/*
 * Turns the shared look into widget settings: colours written as $BBGGRR become QColors, fonts are
 * built at pixel heights, and panels, captions and grids get their palettes and styles. The grid
 * helpers work as a chain: AddGridColumns hands each entry to AddGridColumn, which makes every
 * column read-only. StyleGrid sets the body colours through the palette, and the gridlines and
 * title row through style sheets.
 */
#include "gui/ordalo/OrdaloLook.h"

#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwLabel.h"

#include <QFrame>
#include <QHeaderView>

namespace ordalo::look {

// The low byte is red, the next byte green and the third blue. For example, 0x1075FE gives (0xFE,
// 0x75, 0x10), that is (254, 117, 16). Any bits above the third byte are dropped.
QColor FromTColor(unsigned value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The size is set in pixels, not points, so every caller passes a pixel height such as 12 or 13.
QFont Dotum(int pixels, bool bold)
{
    QFont font(QStringLiteral("돋움"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // Both roles are set, so that labels (WindowText) and editors such as QPlainTextEdit (Text)
    // take the same colour from one call.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void StylePanel(QFrame* panel, const QColor& colour)
{
    panel->setFrameShape(QFrame::NoFrame);
    SetBackground(panel, colour);
}

TwLabel* Caption(QWidget* parent, const char* text, const QRect& geometry)
{
    auto* caption = new TwLabel(parent);
    caption->SetCaption(text);
    caption->setGeometry(geometry);
    return caption;
}

// Every added column ends read-only. A column that must be editable has to be switched back after
// it is added.
void AddGridColumn(TRealDBGrid* grid, const GridColumn& column)
{
    TDBGridColumn& added = grid->AddColumn(column.title, column.field, column.width);
    added.SetAlignment(column.alignment);
    added.SetDisplayFormat(column.format);
    added.SetWidestText(column.widest);
    added.SetReadOnly(true);
}

void AddGridColumns(TRealDBGrid* grid, std::initializer_list<GridColumn> columns)
{
    for (const GridColumn& column : columns)
        AddGridColumn(grid, column);
}

void StyleGrid(TRealDBGrid* grid, int rowHeight, int titleHeight)
{
    grid->setFont(Dotum(13));
    grid->SetRowHeight(rowHeight);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, kGridBackground);
    // The highlight is set for the Active and Inactive groups, so the selection keeps its colour
    // when the grid loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, kGridSelection);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    grid->setPalette(palette);
    // The gridline colour is given through the style sheet, not the palette.
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(kGridLines.name()));

    QHeaderView* titles = grid->horizontalHeader();
    titles->setFixedHeight(titleHeight);
    titles->setFont(Dotum(12, true));
    // The section rule repeats the bold 12px font, since a style sheet font rule takes precedence
    // over setFont. The right and bottom borders use the gridline colour, so the title cells line
    // up with the body lines.
    titles->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none;"
                                         " border-right: 1px solid %3; border-bottom: 1px solid %3;"
                                         " font: bold 12px \"돋움\"; padding: 0 2px; }")
                              .arg(kGridTitleBack.name(), kGridTitleText.name(), kGridLines.name()));
    titles->setDefaultAlignment(Qt::AlignCenter);
}

} // namespace ordalo::look
