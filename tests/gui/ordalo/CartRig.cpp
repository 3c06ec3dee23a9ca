/*
 * Builds the fixture for cart tests: a shown main window whose HTTP client is signed in to its own
 * mall server, over local catalogue rows. Helpers drive the mall past the client under a second
 * session, read the mall's and the local cart as text, and select a product and its offer the way
 * the window's panels list them. The mall's cart changes show up locally only after reloadCart.
 */
#include "CartRig.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "ordering/OfferStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdHTTP.h"
#include "platform/widgets/TPageControl.h"
#include "support/Wait.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// The local goods, offers and suppliers, inserted as one batch; doubled single quotes escape a
// quote inside a name.
const char* const kLocalCatalogue =
    "INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM, Mafc_NM, Goods_Unit, Goods_Stnd) VALUES "
    "(501, 'OTC01', '타이레놀정 500mg', '한국얀센', '통', '10정'),"
    "(502, 'OTC01', '판콜에이내복액, 30ml', '동화약품', '병', '30ml'),"
    "(503, 'ETC01', '쌍화탕 ''특''', '광동제약', '박스', '100ml');"
    "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt, "
    "Object_Stock_YN, Mono_Chk, MONO_CASE) VALUES "
    "(1000000001, 501, 71, 1500, '0', 100, 'N', 'N', NULL), (1000000002, 501, 72, 1300, '0', 40, 'N', 'N', NULL),"
    "(1000000003, 502, 71, 500, '0', 300, 'N', 'Y', 'Y'), (1000000004, 503, 73, 6000, '1', 0, 'N', 'N', NULL);"
    "INSERT INTO Seller_Info (Seller_CD, Name, Seller_Type_CD, Phone, Trans_Basic_Price) VALUES "
    "(71, '서울의약', '20', '02-111-2222', 30000), (72, '부산팜', '30', '051-333-4444', 50000),"
    "(73, '한빛약품', '10', '031-555-6666', 10000);"
    "INSERT INTO Seller_Chk (Seller_CD, sCheck) VALUES (71, 0), (72, 0);";

// The columns of a catalogue list, for a product master.
const char* const kListColumns =
    "SELECT '' AS CTGName, '' AS CTG_Sub, Goods_NM, Mafc_NM, Goods_Unit, 0 AS Price_L, Goods_Master_CD, CTG_CD, "
    "Goods_Stnd, '' AS Policy_CD, '' AS SaleType, 1 AS SCnt FROM Goods_Master ";

} // namespace

CartRig::CartRig()
{
    // After the first showing, which clears the hub marks.
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
    rig.exec(kLocalCatalogue);
    // Points the window at this server; the client session's cookie, distinct from browserCookie,
    // is what cartCalls filters on.
    window.MallUrl() = mall.url();
    form.IdHTTP1->CustomHeaders = {"Cookie: " + cookie};
}

std::string CartRig::mallAdd(const std::string& goodsCd, int quantity) const
{
    const MallServer::Answer answer = mall.post(*RegCartPath(goodsCd, std::to_string(quantity)), browserCookie);
    // The line number comes from the mall's own reply, so it matches the USER_CART_SEQ a later
    // reload stores.
    return ReadCartResult(answer.body).result.User_Cart_Seq;
}

std::string CartRig::mallCart() const
{
    // The reader reads the reply where it lies: keep the answer for as long.
    const MallServer::Answer answer = mall.post(CartListPath(), browserCookie);
    // Reads lines in mall order until next() yields nothing; an empty cart gives "".
    CartListReply lines(answer.body);
    std::string text;
    // E.g. lines (1000000001, 2) and (1000000003, 5) give "1000000001:2|1000000003:5".
    while (const std::optional<TCart_Goods> line = lines.next())
        text += (text.empty() ? "" : "|") + line->Goods_CD + ":" + line->Order_Qty;
    return text;
}

std::string CartRig::localCart(const std::string& columns) const
{
    return rig.rows("SELECT " + columns + " FROM Cart ORDER BY USER_CART_SEQ");
}

std::vector<std::string> CartRig::cartCalls() const
{
    std::vector<std::string> calls;
    // rfind at position 0 tests for a prefix: keeps the client session's requests except cart-list
    // reads.
    for (const MallServer::LoggedRequest& request : mall.requests())
        if (request.cookie == cookie && request.target.rfind(CartListPath(), 0) != 0)
            calls.push_back(request.target);
    return calls;
}

void CartRig::reloadCart()
{
    // Calls the handler directly, without a mouse click.
    form.btReFreshClick(form.btReFresh);
}

void CartRig::holdThreeLines(int first, int second, int third)
{
    mallAdd("1000000001", first);
    mallAdd("1000000003", second);
    mallAdd("1000000002", third);
    // The reload makes the local cart mirror the three mall lines.
    reloadCart();
}

void CartRig::chooseOffer(const std::string& goodsCd)
{
    const std::string masterCd = rig.rows("SELECT Goods_Master_CD FROM Goods_Info WHERE Goods_CD = " + goodsCd);
    // Hub goods are those whose Mono_Chk is exactly "Y"; they take HubOfferSql instead of
    // OfferSql.
    const bool hubGoods = rig.rows("SELECT Mono_Chk FROM Goods_Info WHERE Goods_CD = " + goodsCd) == "Y";
    form.pcDrug->SetActivePageIndex(1);
    // Opens every master so that Locate can reach the product.
    openList(*form.sqlMain, "1 = 1");
    ASSERT_TRUE(form.sqlMain->Locate("Goods_Master_CD", masterCd));
    // The supplier panel's own statement: the hub goods have theirs.
    const std::optional<std::string> offers =
        hubGoods ? HubOfferSql(masterCd) : OfferSql(masterCd, window.StartStamp(), UserChk.User_Group_CD);
    ASSERT_TRUE(offers);
    ASSERT_TRUE(dmOrdalo->OpenQuery(*form.sqlSupPrice, *offers));
    ASSERT_TRUE(form.sqlSupPrice->Locate("Goods_CD", goodsCd));
    // Set last, once both lists sit on the chosen rows.
    window.CurMasterCD() = masterCd;
}

void CartRig::openList(TADOQuery& list, const std::string& where)
{
    // kListColumns ends in a space, so the WHERE clause joins cleanly.
    ASSERT_TRUE(dmOrdalo->OpenQuery(list, std::string(kListColumns) + "WHERE " + where + " ORDER BY Goods_Master_CD"));
}

} // namespace ordalo::test
