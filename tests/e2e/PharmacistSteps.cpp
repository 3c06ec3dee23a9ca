#include "PharmacistSteps.h"

#include "StandInSite.h"
#include "UserInput.h"

#include "ordering/window/Ordalo.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "signin/window/Unit_login.h"

#include <QToolButton>

namespace ordalo::test {

void signIn(TfrmLogin& login)
{
    typeInto(*login.EditID, StandInSite::kUser);
    typeInto(*login.EditPwd, StandInSite::kPassword);
    click(*login.spLogin);
}

void openOffers(TRealDBGrid& list, int row)
{
    doubleClickCell(list, row, "상 품 명");
}

void addOffer(TfrmOrdalo& form, int offer, const std::string& quantity)
{
    // As a pharmacist does, waits for the chosen offer's details and detail
    // page (the list reports a move of its row only after a pause).
    const TWebBrowser& details = *form.webCont;
    waitUntil([&] { return !details.Busy(); }, "the detail page of the current offer");
    const std::string shownPage = details.LocationURL();
    const bool moves = form.rgBusiList->currentIndex().row() != offer;
    clickCell(*form.rgBusiList, offer, "공급업체명");
    if (moves)
        waitUntil([&] { return !details.Busy() && details.LocationURL() != shownPage; },
                  "the detail page of the chosen offer");
    typeInto(*form.edAmount, quantity);
    click(*form.btSel);
}

} // namespace ordalo::test
