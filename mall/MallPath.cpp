#include "mall/MallPath.h"

#include "foundation/Numbers.h"

#include <algorithm>
#include <initializer_list>

namespace ordalo {
namespace {

bool allWholeNumbers(std::initializer_list<const std::string*> values)
{
    return std::all_of(values.begin(), values.end(), [](const std::string* value) { return IsWholeNumber(*value); });
}

} // namespace

std::string CartListPath()
{
    return "/cs/cart/cartList.do";
}

std::optional<std::string> RegCartPath(const std::string& goodsCd, const std::string& orderQty)
{
    if (!allWholeNumbers({&goodsCd, &orderQty}))
        return std::nullopt;
    return "/cs/cart/regCart.do?goodsCd=" + goodsCd + "&orderQty=" + orderQty;
}

std::optional<std::string> ModiCartPath(const std::string& goodsCd, const std::string& orderQty,
                                        const std::string& userCartSeq)
{
    if (!allWholeNumbers({&goodsCd, &orderQty, &userCartSeq}))
        return std::nullopt;
    return "/cs/cart/modiCart.do?goodsCd=" + goodsCd + "&orderQty=" + orderQty + "&userCartSeq=" + userCartSeq;
}

std::optional<std::string> DelCartPath(const std::string& userCartSeq)
{
    if (!IsWholeNumber(userCartSeq))
        return std::nullopt;
    return "/cs/cart/delCart.do?userCartSeq=" + userCartSeq;
}

std::optional<std::string> GoodsInfoPath(const std::string& goodsMasterCd)
{
    if (!IsWholeNumber(goodsMasterCd))
        return std::nullopt;
    return "/cs/goods/goodsInfoCsList.do?goodsMasterCd=" + goodsMasterCd;
}

std::optional<std::string> DetailPagePath(const std::string& goodsCd, bool hubTab)
{
    if (!IsDecimalNumber(goodsCd))
        return std::nullopt;
    return "/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=" + goodsCd
        + (hubTab ? "&goodsInfoDataBean.monoGoodsYn=Y" : "");
}

} // namespace ordalo
