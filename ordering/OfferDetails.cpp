#include "ordering/OfferDetails.h"

#include "foundation/Cp949.h"
#include "foundation/Strings.h"

namespace ordalo {
namespace {

// Characters 5-6, 7-8, 9-10, 11-12 and 13-14 of a moment, counted in bytes of
// its CP949 form.
std::string MomentText(std::string_view moment)
{
    const std::string bytes = Utf8ToCp949(moment);
    const auto part = [&bytes](std::size_t from) {
        return from < bytes.size() ? Cp949ToUtf8(std::string_view(bytes).substr(from, 2)) : std::string();
    };
    return part(4) + "-" + part(6) + " " + part(8) + ":" + part(10) + ":" + part(12);
}

} // namespace

std::string SaleKindText(std::string_view goodsSalesType)
{
    return goodsSalesType == "1" ? "특가" : "타임세일";
}

std::string SalePeriodText(std::string_view saleStart, std::string_view saleEnd)
{
    return MomentText(saleStart) + "~" + MomentText(saleEnd);
}

std::string DeliveryMessageText(std::string_view info)
{
    std::string text = Trim(info);
    for (;;) {
        const std::size_t open = text.find('<');
        const std::size_t close = text.find('>');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return text;
        text.erase(open, close - open + 1);
    }
}

} // namespace ordalo
