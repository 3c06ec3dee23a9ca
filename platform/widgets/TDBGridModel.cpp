/*
 * Serves the grid's cells to Qt's table view straight from the grid's query and columns, and holds
 * no data of its own. The row count is the query's RecordCount while the query is active. Display
 * text is read with a TRowPeek on the asked row, while edit text comes from the current row. The
 * grid calls reset, rowChanged, titleChanged and the add-column pair so the view learns of changes
 * it cannot see.
 */
#include "platform/widgets/TDBGridModel.h"

#include "platform/db/TADOQuery.h"
#include "platform/widgets/TRealDBGrid.h"

TDBGridModel::TDBGridModel(TRealDBGrid& grid)
    : QAbstractTableModel(&grid)
    , m_grid(grid)
{
}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    const TADOQuery* query = m_grid.DataSet();
    // A missing or closed query gives no rows instead of stale ones, and a valid parent gives 0
    // because the table is flat.
    return parent.isValid() || !query || !query->Active() ? 0 : query->RecordCount();
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.ColumnCount();
}

std::string TDBGridModel::cellText(int row, int column) const
{
    TADOQuery* query = m_grid.DataSet();
    TField* field = m_grid.Columns(column).Field();
    if (!query || !field)
        return {};
    // FormattedText is called while peek is still in scope, so the field is read at the row peek
    // was given.
    TADOQuery::TRowPeek peek(*query, row);
    return field->FormattedText(m_grid.Columns(column).DisplayFormat());
}

std::string TDBGridModel::editText(int column) const
{
    TField* field = m_grid.Columns(column).Field();
    return field ? field->AsString() : std::string();
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    // The live row count is checked on every call, so an index at or past it gets an empty
    // variant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(cellText(index.row(), index.column()));
    // EditRole ignores the index's row and reads the current row's value, since editing works on
    // the query's current row.
    case Qt::EditRole: return QString::fromStdString(editText(index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_grid.Columns(index.column()).Alignment() | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    const TDBGridColumn& column = m_grid.Columns(section);
    static const char* const marks[] = {"", " \u25B2", " \u25BC"};
    // Only SortMark 1 or 2 picks an arrow. Any other value, such as 5 or -1, maps to index 0, the
    // empty suffix, so marks is never read out of range.
    const int mark = column.SortMark() == 1 || column.SortMark() == 2 ? column.SortMark() : 0;
    return QString::fromStdString(column.Title() + marks[mark]);
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when the grid allows editing, the column is not read-only, and the
    // column has a field of kind Data.
    if (index.isValid() && m_grid.m_allowEditing && !m_grid.Columns(index.column()).ReadOnly()) {
        const TField* field = m_grid.Columns(index.column()).Field();
        if (field && field->FieldKind() == TFieldKind::Data)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void TDBGridModel::reset()
{
    // An empty begin/end pair is enough because the model keeps nothing: the view drops what it
    // has cached and asks again.
    beginResetModel();
    endResetModel();
}

void TDBGridModel::rowChanged(int row)
{
    // Rows out of range, such as -1, and a grid with no columns send no signal.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDBGridModel::titleChanged(int column)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TDBGridModel::beginAddColumn(int column)
{
    beginInsertColumns({}, column, column);
}

void TDBGridModel::endAddColumn()
{
    endInsertColumns();
}
