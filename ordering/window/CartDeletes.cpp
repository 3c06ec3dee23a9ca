#include "ordering/window/Ordalo.h"

void TfrmOrdalo::btItemDelClick(QObject*)
{
    // Not built yet: deleting cart lines.
}

void TfrmOrdalo::btDelClick(QObject*)
{
    // Not built yet: deleting suppliers' carts.
}
