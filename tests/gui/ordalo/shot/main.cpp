#include "foundation/DM_CommDB.h"
#include "gui/ordalo/OrdaloWindowRig.h"
#include "gui/screen/Screen.h"
#include "platform/app/TApplication.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TPageControl.h"
#include "support/HeadlessEnvironment.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "tools/catalog/SampleCatalogue.h"

#include <QPushButton>
#include <QTest>

#include <iostream>


// Writes a picture of the main window as it stands (offscreen) to the PNG
// file named by the argument: one catalogue list and the cart filled from the
// sample catalogue with plain statements, since the window's own list
// statements come with their handlers.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: ordalo-window-shot <picture.png>\n";
        return 2;
    }
    const std::string picture = argv[1];
    ordalo::test::PrepareHeadlessEnvironment();
    // The window's first showing makes a desktop shortcut: it goes to a
    // desktop of a home of its own, not the user's.
    const ordalo::test::TempDir home;
    qputenv("HOME", home.path().c_str());
    qputenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str());
    TApplication app(argc, argv);
    ordalo::InstallScreen();

    ordalo::test::OrdaloWindowRig rig;
    std::string error;
    if (!ordalo::tools::SampleCatalogue({.masters = 30}).write(rig.programDir(), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    TfrmOrdalo& form = rig.form();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form, ordalo::test::kPatience))
        return 1;
    form.Button1Click(form.Button1);
    rig.exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, Goods_NM, MAFC_NM, GOODS_UNIT, LAST_PRICE, ORDER_QTY, "
             "BUY_PRICE, SELLER_CD, SELLER_NM) SELECT g.Goods_CD, g.Goods_CD, m.Goods_NM, m.Mafc_NM, m.Goods_Unit, "
             "g.Last_Price, 2, 2 * g.Last_Price, g.Seller_CD, s.Name FROM Goods_Info g JOIN Goods_Master m ON "
             "m.Goods_Master_CD = g.Goods_Master_CD JOIN Seller_Info s ON s.Seller_CD = g.Seller_CD LIMIT 6");
    dmOrdalo->OpenQuery(*form.sqlMain,
                        " Select 0 as Price_L, substr(CTG_CD, 1, 3) as CTGName, '' as CTG_Sub, '' as SaleType, "
                        "0 as SCnt, a.* From Goods_Master as a Order By Goods_NM ");
    dmOrdalo->OpenQuery(*form.sqlCartMain,
                        " Select Seller_CD, Seller_NM, '' as Phone, Sum(Buy_Price) as Price_T, 0 as Price_S, "
                        "0 as sCheck From Cart Group By Seller_CD, Seller_NM ");
    dmOrdalo->OpenQuery(*form.sqlCart, " Select * From Cart ");
    form.pcDrug->SetActivePageIndex(1);
    if (!ordalo::test::WaitForPostedEvents())
        return 1;
    if (!form.grab().save(QString::fromStdString(picture))) {
        std::cerr << "cannot write " << picture << "\n";
        return 1;
    }
    return 0;
}
