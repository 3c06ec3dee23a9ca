#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The offers of one product master on catalogue tabs 1 to 4, cheapest first
// (Goods_Cnt, Seller_CD, Goods_CD, lPrice, Object_Stock_YN, Seller_NM,
// MPrice, Info, PrType): orderable offers of the ordinary catalogue, of a
// supplier of type "10" only when the goods are listed for `userGroupCd`.
// A special price counts while its sale window holds `startStamp`; a
// sold-out offer ("01") is "품절" whatever its price. Nothing when the master
// code is not a decimal number.
std::optional<std::string> OfferSql(std::string_view goodsMasterCd, std::string_view startStamp,
                                    std::string_view userGroupCd);

// The offers of one product master on the hub-goods tab: every offer marked
// as hub goods, with its special price whenever that is above 0. Nothing when
// the master code is not a decimal number.
std::optional<std::string> HubOfferSql(std::string_view goodsMasterCd);

// The ticked suppliers, whose offer is preselected.
std::string TickedSellersSql();

// The special-price rows of one goods code, whatever their sale window.
// Nothing when the code is not a decimal number.
std::optional<std::string> SaleLabelSql(std::string_view goodsCd);

} // namespace ordalo
