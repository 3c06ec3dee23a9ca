#pragma once

#include "mall/MallReplyKind.h"

#include <optional>
#include <string>
#include <string_view>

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

// The path and query of the mall's sign-in request for this ID and password
// (UTF-8): "/cs/loginCkCs.do?userId=<id>&userPwd=<password>". Both values go
// out as their CP949 bytes, percent-encoded except for letters, digits and
// "-._~", so no value can add a parameter or end the query; plain IDs and
// passwords read byte for byte. The result holds the password: it is never
// logged or shown.
std::string LoginPath(std::string_view userId, std::string_view password);

// The kind of mall reply that the hidden sign-in pane holds, told by its
// address (as the pane reports it): Login when the address starts with
// mallUrl + "/cs/loginCkCs.do?", CartList when it starts with
// mallUrl + "/cs/cart/cartList.do", else None (not a reply of the mall). The
// comparison is literal and case-sensitive: mallUrl must be written as the
// pane reports addresses.
MallReplyKind PaneReplyKind(std::string_view location, std::string_view mallUrl);

} // namespace ordalo
