#pragma once

#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "support/MallServer.h"

#include <string>
#include <vector>

namespace ordalo::test {

// The main window on show, signed in to a stand-in mall of its own, over a
// local catalogue that matches the mall's (tests/ordering/fixtures/catalogue):
//
//   goods        master  supplier        price  hub goods
//   1000000001   501     71 서울의약      1500
//   1000000002   501     72 부산팜        1300   (the mall's special price)
//   1000000003   502     71 서울의약       500   yes
//   1000000004   503     73 한빛약품      6000
//
// Delivery minimums 71: 30 000, 72: 50 000, 73: 10 000; suppliers 71 and 72
// have an unticked Seller_Chk row, 73 has none.
class CartRig {
public:
    CartRig();
    CartRig(const CartRig&) = delete;
    CartRig& operator=(const CartRig&) = delete;

    // Puts a line into the mall's cart past the client (as the pharmacist's
    // browser would); returns the mall's line number.
    std::string mallAdd(const std::string& goodsCd, int quantity) const;
    // The mall's own record of the cart: "goods:quantity", by line number.
    std::string mallCart() const;
    // The local cart: the given columns of each line by line number.
    std::string localCart(const std::string& columns = "USER_CART_SEQ, GOODS_CD, ORDER_QTY, BUY_PRICE") const;
    // The cart changes the mall was asked for since the window signed in.
    std::vector<std::string> cartCalls() const;
    // The cart-list reload: the local cart as the mall holds it.
    void reloadCart();
    // Both carts holding three lines of these quantities: 1 (1000000001) and
    // 2 (1000000003) of supplier 71, 3 (1000000002) of supplier 72.
    void holdThreeLines(int first, int second, int third);
    // Makes an offer of the supplier panel current, as a double click on a
    // product leaves it: the offer among its product's offers as the panel
    // lists them, its product on the list of page 1.
    void chooseOffer(const std::string& goodsCd);
    // Opens a catalogue list on the product masters that `where` picks.
    void openList(TADOQuery& list, const std::string& where);

    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
    MallServer mall{catalogueFixture()};
    std::string cookie = mall.signIn();
    // The session of the pharmacist's browser, past the client.
    std::string browserCookie = mall.signIn();
};

} // namespace ordalo::test
