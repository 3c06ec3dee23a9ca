#include "mall/MallPath.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace ordalo {
namespace {

bool isWholeNumber(const std::string& value)
{
    const std::string_view digits = std::string_view(value).substr(!value.empty() && value[0] == '-' ? 1 : 0);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allWholeNumbers(std::initializer_list<const std::string*> values)
{
    return std::all_of(values.begin(), values.end(), [](const std::string* value) { return isWholeNumber(*value); });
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
    if (!isWholeNumber(userCartSeq))
        return std::nullopt;
    return "/cs/cart/delCart.do?userCartSeq=" + userCartSeq;
}

std::optional<std::string> GoodsInfoPath(const std::string& goodsMasterCd)
{
    if (!isWholeNumber(goodsMasterCd))
        return std::nullopt;
    return "/cs/goods/goodsInfoCsList.do?goodsMasterCd=" + goodsMasterCd;
}

} // namespace ordalo
