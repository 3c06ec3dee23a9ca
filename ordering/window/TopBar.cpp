#include "ordering/window/Ordalo.h"

void TfrmOrdalo::spCartClick(QObject*)
{
    // Not built yet: the pages of the top bar, its menus and the notices.
}

void TfrmOrdalo::pmItemClick(QObject*)
{
    // Not built yet: the page of a menu item.
}

void TfrmOrdalo::tmAdvTimer(QObject*)
{
    // Not built yet: moving the notice.
}
