/*
 * Runs the window against a local mall server whose cart-list and goods-info replies are read from
 * two files. The constructor shows the window, stores two offers in the database, points the
 * window at the server, and sets the cookie header and the time limit. writeCartList, reloadCart
 * and askGoodsInfo overwrite a reply file. reloadCart and askGoodsInfo then make the window send
 * the matching request. options() hands both files to the server.
 */
#include "ScriptedMall.h"

#include "mall/MallPath.h"
#include "platform/http/IdHTTP.h"
#include "support/Wait.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace ordalo::test {
namespace {

void write(const std::filesystem::path& file, const std::string& bytes)
{
    // Truncating lets a shorter reply fully replace a longer one, and binary mode writes the bytes
    // exactly as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Builds one CART_GOODS element from the four values given, with fixed values for the rest. For
// example, ("1","501","2","900") gives seq 1, goods 501, quantity 2 and last price 900.
std::string CartListLine(const std::string& seq, const std::string& goods, const std::string& qty,
                         const std::string& price)
{
    return "<CART_GOODS><USER_CART_SEQ>" + seq + "</USER_CART_SEQ><USE_YN>Y</USE_YN><GOODS_CD>" + goods
        + "</GOODS_CD><ORDER_QTY>" + qty
        + "</ORDER_QTY><GOODS_NM>name</GOODS_NM><GOODS_STND>10T</GOODS_STND>"
          "<GOODS_UNIT>box</GOODS_UNIT><MAFC_NM>maker</MAFC_NM><LAST_PRICE>"
        + price
        + "</LAST_PRICE><SELLER_CD>71</SELLER_CD><SELLER_NM>seller</SELLER_NM><BUY_PRICE>3000</BUY_PRICE>"
          "<SELLER_TOTAL>3000</SELLER_TOTAL></CART_GOODS>";
}

ScriptedMall::ScriptedMall()
{
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
    rig.exec(kTwoOffers);
    window.MallUrl() = mall.url();
    form.IdHTTP1->CustomHeaders = {"Cookie: " + cookie};
    // The mall's time limit only guards against a hang here: a loaded
    // machine may take longer than its 30 s to carry a reply of the largest
    // size.
    form.IdHTTP1->TimeLimitSeconds = kPatience / 1000;
}

void ScriptedMall::writeCartList(const std::string& reply) const
{
    write(m_cartList, reply);
}

void ScriptedMall::reloadCart(const std::string& reply)
{
    // The file is written before the refresh click, so the request that click sends can read the
    // new reply.
    writeCartList(reply);
    form.btReFreshClick(form.btReFresh);
}

void ScriptedMall::askGoodsInfo(const std::string& reply)
{
    write(m_goodsInfo, reply);
    // Asks for goods 501 on the guarded path, after its reply has been written.
    window.MallCall(*GoodsInfoPath("501"), MallReplyKind::GoodsInfo, MallCallForm::Guarded, {});
}

MallServer::Options ScriptedMall::options() const
{
    // Starts from the catalogue fixture and replaces its reply table with just these two
    // path-to-file entries.
    MallServer::Options options(catalogueFixture());
    options.replies = {{CartListPath(), m_cartList}, {"/cs/goods/goodsInfoCsList.do", m_goodsInfo}};
    return options;
}

} // namespace ordalo::test
