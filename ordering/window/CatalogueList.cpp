#include "ordering/window/Ordalo.h"

void TfrmOrdalo::OpenGoodsList(const std::string&)
{
    // Not built yet: the list statement of a catalogue tab.
}

void TfrmOrdalo::PruneInvisibleGoods()
{
    // Not built yet: deleting the goods the pharmacy may not see.
}

void TfrmOrdalo::rgListColumnTitleClick(QObject*, TDBGridColumn&)
{
    // Not built yet: sorting a list by a column title.
}

void TfrmOrdalo::rgListRowChange(QObject*)
{
    // Nothing: a list's offers follow Enter or a double click, not the
    // moves of its current row.
}
