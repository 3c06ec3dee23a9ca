#pragma once

#include <QAbstractTableModel>

#include <string>

class TRealDBGrid;

// The grid's rows, read straight from the loaded rows of the grid's query:
// one model row per query row, one model column per grid column. It holds
// nothing of its own; the grid resets it when the query opens, closes or
// runs again.
class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TDBGridModel(TRealDBGrid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a cell as the column shows it.
    std::string cellText(int row, int column) const;
    // The raw text of the current row's cell, as an editor starts with it.
    std::string editText(int column) const;

    void reset();
    void rowChanged(int row);
    void titleChanged(int column);
    void beginAddColumn(int column);
    void endAddColumn();

private:
    TRealDBGrid& m_grid;
};
