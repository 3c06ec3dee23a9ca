#include "ordering/window/Ordalo.h"

void TfrmOrdalo::btOrderClick(QObject*)
{
    // Not built yet: the mall's cart page and its buy button.
}
