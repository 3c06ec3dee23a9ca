#include "PharmacistSteps.h"

#include "StandInSite.h"
#include "UserInput.h"
#include "gui/login/Unit_login.h"
#include "gui/ordalo/Ordalo.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"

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
    clickCell(*form.rgBusiList, offer, "공급업체명");
    // As a pharmacist does, waits for the chosen offer's details: the list
    // reports a move of its row only after a pause, and then the detail
    // pane shows the offer's page, with its supplier.
    const std::string supplier = shownRows(*form.rgBusiList).at(static_cast<std::size_t>(offer)).at("공급업체명");
    TWebBrowser& details = *form.webCont;
    waitUntil(
        [&] {
            try {
                return !details.Busy()
                    && details.DocumentOuterHtml().find("<th>공급업체</th><td>" + supplier + "</td>")
                    != std::string::npos;
            } catch (const std::exception&) {
                return false; // no page yet
            }
        },
        "the detail page of the offer of " + supplier);
    typeInto(*form.edAmount, quantity);
    click(*form.btSel);
}

} // namespace ordalo::test
