#include "platform/widgets/TDBGridColumn.h"

#include "platform/db/TADOQuery.h"
#include "platform/widgets/TRealDBGrid.h"

TDBGridColumn::TDBGridColumn(TRealDBGrid& grid, int index, std::string title, std::string fieldName)
    : m_grid(grid)
    , m_index(index)
    , m_title(std::move(title))
    , m_fieldName(std::move(fieldName))
{
}

TField* TDBGridColumn::Field() const
{
    TADOQuery* query = m_grid.DataSet();
    return query && query->Active() ? query->FindField(m_fieldName) : nullptr;
}

void TDBGridColumn::SetTitle(const std::string& title)
{
    m_title = title;
    m_grid.columnTitleChanged(m_index);
}

int TDBGridColumn::Width() const
{
    return m_grid.columnWidth(m_index);
}

void TDBGridColumn::SetWidth(int width)
{
    m_givenWidth = width;
    m_grid.setColumnWidth(m_index, width);
}

void TDBGridColumn::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_grid.viewport()->update();
}

void TDBGridColumn::SetDisplayFormat(const std::string& format)
{
    m_displayFormat = format;
    m_grid.viewport()->update();
}

bool TDBGridColumn::Visible() const
{
    return !m_grid.isColumnHidden(m_index);
}

void TDBGridColumn::SetVisible(bool visible)
{
    m_grid.setColumnHidden(m_index, !visible);
}

void TDBGridColumn::SetSortMark(int mark)
{
    m_sortMark = mark;
    m_grid.columnTitleChanged(m_index);
}
