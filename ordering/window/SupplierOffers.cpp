#include "ordering/window/Ordalo.h"

void TfrmOrdalo::ShowSellerPrices(const std::string&)
{
    // Not built yet: listing a product's offers.
}

void TfrmOrdalo::rgListDblClick(QObject*)
{
    // Not built yet: the mall's prices and the offers of a product.
}

void TfrmOrdalo::rgBusiListDblClick(QObject*)
{
    // Not built yet: the focus to the quantity.
}

void TfrmOrdalo::rgBusiListRowChange(QObject*)
{
    // Not built yet: the details of the current offer.
}
