#pragma once

#include <optional>
#include <string>

namespace ordalo {

// The paths of the mall calls, appended to MallUrl. Every value in a query is
// a decimal whole number (an optional minus sign and digits), appended as it
// stands; anything else gives no path (nullopt) and no request is sent.
std::string CartListPath();
std::optional<std::string> RegCartPath(const std::string& goodsCd, const std::string& orderQty);
std::optional<std::string> ModiCartPath(const std::string& goodsCd, const std::string& orderQty,
                                        const std::string& userCartSeq);
std::optional<std::string> DelCartPath(const std::string& userCartSeq);
std::optional<std::string> GoodsInfoPath(const std::string& goodsMasterCd);

// The detail page of a goods code; on the hub-goods tab it asks for the hub
// goods' page. The code comes from the local database and may carry a point
// and digits (IsDecimalNumber); anything else gives no path.
std::optional<std::string> DetailPagePath(const std::string& goodsCd, bool hubTab);

} // namespace ordalo
