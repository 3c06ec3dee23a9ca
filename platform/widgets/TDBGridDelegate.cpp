#include "platform/widgets/TDBGridDelegate.h"

#include "platform/db/TADOQuery.h"
#include "platform/widgets/DeferredError.h"
#include "platform/widgets/TDBGridModel.h"
#include "platform/widgets/TRealDBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

TDBGridDelegate::TDBGridDelegate(TRealDBGrid& grid)
    : QStyledItemDelegate(&grid)
    , m_grid(grid)
{
}

void TDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cellOption = option;
    initStyleOption(&cellOption, index);
    TDrawCellInfo cell;
    cell.Col = index.column();
    cell.Row = index.row();
    cell.Text = cellOption.text.toStdString();
    cell.Background = m_grid.palette().color(QPalette::Base);
    cell.FontColor = cellOption.palette.color(QPalette::Text);
    cell.Bold = cellOption.font.bold();
    cell.Italic = cellOption.font.italic();
    cell.Underline = cellOption.font.underline();
    TADOQuery* query = m_grid.DataSet();
    if (m_grid.OnDrawCell && query) {
        TADOQuery::TRowPeek peek(*query, index.row());
        // A failing handler leaves the cell as far as it got; the grid
        // raises its error after the paint.
        m_grid.m_drawCellErrors.run([&] { m_grid.OnDrawCell(&m_grid, cell); });
    }
    cellOption.text = QString::fromStdString(cell.Text);
    cellOption.backgroundBrush = cell.Background;
    cellOption.palette.setColor(QPalette::Text, cell.FontColor);
    cellOption.font.setBold(cell.Bold);
    cellOption.font.setItalic(cell.Italic);
    cellOption.font.setUnderline(cell.Underline);
    const QWidget* widget = cellOption.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the cell without its text; the text follows with the
    // grid's own narrow margin, so that a short text fits a narrow column
    // as it was laid out for (the style's item margin is wider).
    const QString text = cellOption.text;
    cellOption.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cellOption, painter, widget);
    const bool selected = cellOption.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setFont(cellOption.font);
    painter->setPen(cellOption.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = cellOption.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, static_cast<int>(cellOption.displayAlignment | Qt::AlignVCenter), shown);
    painter->restore();
}

QWidget* TDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TDBGridColumn& column = m_grid.Columns(index.column());
    const TField* field = column.Field();
    if (!field)
        return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(column.Alignment() | Qt::AlignVCenter);
    // Only text the field can take can be typed.
    if (field->DataType() == TFieldType::Integer)
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([-+]?\d{0,18})"), editor));
    else if (field->DataType() == TFieldType::Float)
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([-+]?\d*\.?\d*)"), editor));
    // Only a change of the text begins the edit of the row: an editor that
    // was opened and left unchanged posts nothing.
    connect(editor, &QLineEdit::textEdited, &m_grid, [this] { m_grid.beginRowEdit(); });
    m_grid.editorOpened(editor);
    return editor;
}

void TDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->setText(QString::fromStdString(m_grid.m_model->editText(index.column())));
}

void TDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    TField* field = m_grid.Columns(index.column()).Field();
    if (!lineEdit || !field)
        return;
    const std::string text = lineEdit->text().toStdString();
    // Text that was only looked at changes nothing, so nothing is posted.
    if (text == field->AsString() || !m_grid.beginRowEdit())
        return;
    try {
        field->SetAsString(text);
    } catch (...) {
        RaiseLater(&m_grid, std::current_exception());
    }
}

bool TDBGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && m_grid.editorKey(editor, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
