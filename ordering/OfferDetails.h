#pragma once

#include <string>
#include <string_view>

namespace ordalo {

// The kind of a special sale as the offer panel names it: "특가" for sales
// type "1", "타임세일" for any other.
std::string SaleKindText(std::string_view goodsSalesType);

// The period of a special sale, "MM-DD hh:mm:ss~MM-DD hh:mm:ss", from its
// start and end ("YYYYMMDDhhmmss"); characters beyond the end of a shorter
// text give nothing, the separators stay.
std::string SalePeriodText(std::string_view saleStart, std::string_view saleEnd);

// A supplier's delivery message as the offer panel shows it: trimmed at both
// ends, then every markup tag removed from its "<" through its ">" while the
// first ">" stands after the first "<". Everything else stays, line breaks
// included.
std::string DeliveryMessageText(std::string_view info);

} // namespace ordalo
