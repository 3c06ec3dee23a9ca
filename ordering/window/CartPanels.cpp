#include "ordering/window/Ordalo.h"

void TfrmOrdalo::RefreshCartSummary(std::string&)
{
    // Not built yet: re-reading the cart summary.
}

void TfrmOrdalo::ShowSellerCart(const std::string&)
{
    // Not built yet: showing one supplier's cart lines.
}

void TfrmOrdalo::sqlCartMainCalcFields(TADOQuery&)
{
    // Not built yet: the order-possible column.
}

void TfrmOrdalo::rgCartRowChange(QObject*)
{
    // Not built yet: the lines of the current supplier.
}

void TfrmOrdalo::rgCartMarkerClick(QObject*, int)
{
    // Not built yet: ticking a supplier.
}

void TfrmOrdalo::rgCartDrawMarker(QObject*, TDrawMarkerInfo&)
{
    // Not built yet: a supplier's tick.
}

void TfrmOrdalo::rgSelCartMarkerClick(QObject*, int)
{
    // Not built yet: ticking a cart line.
}

void TfrmOrdalo::rgSelCartDrawMarker(QObject*, TDrawMarkerInfo&)
{
    // Not built yet: a cart line's tick.
}

void TfrmOrdalo::rgSelCartColumnTitleClick(QObject*, TDBGridColumn&)
{
    // Not built yet: sorting the cart lines.
}

void TfrmOrdalo::rgSelCartDblClick(QObject*)
{
    // Not built yet: the jump from a cart line to its product.
}
