#include "PharmacistSteps.h"

#include "StandInSite.h"
#include "UserInput.h"

#include "ordering/window/Ordalo.h"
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
    clickCell(*form.rgBusiList, offer, "공급업체명");
    typeInto(*form.edAmount, quantity);
    click(*form.btSel);
}

} // namespace ordalo::test
