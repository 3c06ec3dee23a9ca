#pragma once

#include <QStyledItemDelegate>

class TRealDBGrid;

// Paints the grid's cells through OnDrawCell and makes the cell editor of an
// editable column; keys typed in the editor reach the grid's OnKeyDown first.
class TDBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TDBGridDelegate(TRealDBGrid& grid);

    // Pixels between a cell's border and its text, on either side.
    static constexpr int kTextMargin = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TRealDBGrid& m_grid;
};
