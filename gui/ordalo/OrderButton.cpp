#include "gui/ordalo/Ordalo.h"

#include "foundation/SiteSettings.h"
#include "platform/web/TWebBrowser.h"

#include <QToolButton>

void TfrmOrdalo::btOrderClick(QObject*)
{
    // The order is placed on the mall's own cart page: it is asked for, and
    // the buy button of the page the HOME pane still holds is pressed. So a
    // press on the loaded cart page orders; a press elsewhere opens it. A
    // pane without a document ends up in the error dialog, after the cart
    // page was asked for.
    spCartClick(spCart);
    webStart->ClickInputsWithSource(ordalo::siteSettings().value(ordalo::SiteSettings::Key::ImageUrl)
                                    + "/images/renew/button/ordalo_buy.gif");
}
