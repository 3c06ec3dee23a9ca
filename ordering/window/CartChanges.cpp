#include "ordering/window/Ordalo.h"

void TfrmOrdalo::btSelClick(QObject*)
{
    // Not built yet: adding the current offer to the cart.
}

void TfrmOrdalo::edAmountKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Not built yet: Enter in the quantity.
}

void TfrmOrdalo::AddToCart()
{
    // Not built yet: the add or change request and its outcome.
}

void TfrmOrdalo::UpdateCartQty()
{
    // Not built yet: the change request of an edited quantity.
}

void TfrmOrdalo::btAmountEditClick(QObject*)
{
    // Not built yet: writing the edited cart line.
}

void TfrmOrdalo::rgSelCartExit(QObject*)
{
    // Not built yet: writing the edited cart line.
}

void TfrmOrdalo::rgSelCartKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Not built yet: Enter in the quantity column.
}

void TfrmOrdalo::sqlCartBeforePost(TADOQuery&)
{
    // Not built yet: sending the edited quantity.
}

void TfrmOrdalo::sqlCartAfterPost(TADOQuery&)
{
    // Not built yet: re-reading the supplier's total.
}
