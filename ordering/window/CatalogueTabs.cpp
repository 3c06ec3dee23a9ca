#include "ordering/window/Ordalo.h"

void TfrmOrdalo::pcDrugChange(QObject*)
{
    // Not built yet: the page change.
}

void TfrmOrdalo::rgListDrawCell(QObject*, TDrawCellInfo&)
{
    // Not built yet: the row colours of the lists.
}

void TfrmOrdalo::rgListKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Not built yet: Enter in a list.
}

void TfrmOrdalo::edItemKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Not built yet: Enter in a search edit.
}

void TfrmOrdalo::edItemEnter(QObject*)
{
    // Not built yet: the colour of the edit with the focus.
}

void TfrmOrdalo::edItemExit(QObject*)
{
    // Not built yet: the colour of the edit the focus left.
}

void TfrmOrdalo::btSearchClick(QObject*)
{
    // Not built yet: the search.
}

void TfrmOrdalo::cmbItem0CloseUp(QObject*)
{
    // Not built yet: the group box of page 1.
}

void TfrmOrdalo::cmbItem1CloseUp(QObject*)
{
    // Not built yet: the category boxes.
}

void TfrmOrdalo::cmbItem2CloseUp(QObject*)
{
    // Not built yet: the group box of page 4.
}

void TfrmOrdalo::cmbPriceCloseUp(QObject*)
{
    // Not built yet: the price boxes.
}

void TfrmOrdalo::cmbSellerCloseUp(QObject*)
{
    // Not built yet: the supplier boxes.
}
