#pragma once

#include "mall/MallReply.h"

#include <string>
#include <string_view>

namespace ordalo {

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
