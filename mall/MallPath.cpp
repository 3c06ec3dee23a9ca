#include "mall/MallPath.h"

#include "foundation/Cp949.h"
#include "foundation/Numbers.h"

#include <algorithm>
#include <initializer_list>

namespace ordalo {
namespace {

// The sign-in request, up to its query.
constexpr std::string_view kSignInPath = "/cs/loginCkCs.do?";

bool allWholeNumbers(std::initializer_list<const std::string*> values)
{
    return std::all_of(values.begin(), values.end(), [](const std::string* value) { return IsWholeNumber(*value); });
}

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : Utf8ToCp949(utf8)) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view mallUrl, std::string_view path)
{
    return text.starts_with(mallUrl) && text.substr(mallUrl.size()).starts_with(path);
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

std::string LoginPath(std::string_view userId, std::string_view password)
{
    return std::string(kSignInPath) + "userId=" + PercentEncoded(userId) + "&userPwd=" + PercentEncoded(password);
}

MallReplyKind PaneReplyKind(std::string_view location, std::string_view mallUrl)
{
    if (StartsWith(location, mallUrl, kSignInPath))
        return MallReplyKind::Login;
    if (StartsWith(location, mallUrl, CartListPath()))
        return MallReplyKind::CartList;
    return MallReplyKind::None;
}

} // namespace ordalo
