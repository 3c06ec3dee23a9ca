#pragma once

#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "support/MallServer.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace ordalo::test {

// Two offers of product master 501: 1000000001 (supplier 71, 1500) and
// 1000000002 (supplier 72, 1300, special price 1200).
inline constexpr const char* kTwoOffers =
    "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt) VALUES "
    "(1000000001, 501, 71, 1500, '00', 100), (1000000002, 501, 72, 1300, '00', 40);"
    "INSERT INTO Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) VALUES (1000000002, '1', 1200);";

// One line of a cart list as the mall writes it: supplier 71, name "name".
std::string CartListLine(const std::string& seq, const std::string& goods, const std::string& qty,
                         const std::string& price = "1500");

// The main window shown and signed in to a stand-in mall on loopback whose
// cart list and goods-info replies are whatever the test writes, over a
// local catalogue of kTwoOffers.
class ScriptedMall {
public:
    ScriptedMall();
    ScriptedMall(const ScriptedMall&) = delete;
    ScriptedMall& operator=(const ScriptedMall&) = delete;

    // What the mall answers from now on to the cart list.
    void writeCartList(const std::string& reply) const;
    // The cart-list reload, with `reply` as the mall's cart list.
    void reloadCart(const std::string& reply);
    // The goods-info request of product master 501, with `reply` as the answer.
    void askGoodsInfo(const std::string& reply);

    std::uintmax_t databaseSize() const { return std::filesystem::file_size(rig.database()); }

    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};

private:
    MallServer::Options options() const;

    TempDir m_replies;
    std::filesystem::path m_cartList = m_replies / "cart_list";
    std::filesystem::path m_goodsInfo = m_replies / "goods_info";

public:
    MallServer mall{options()};
    std::string cookie = mall.signIn();
};

} // namespace ordalo::test
