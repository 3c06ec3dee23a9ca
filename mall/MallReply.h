#pragma once

#include "mall/MallReplyTarget.h"

#include <string>

namespace ordalo {

// The kinds of mall reply (the main window's XmlMode).
enum MallReplyKind : int {
    kNoReply = 0,
    kLoginReply = 1,
    kCartListReply = 2,
    kCartResultReply = 3,
    kGoodsInfoReply = 4,
};

// Reads one mall reply, given as the raw CP949 bytes, as the kind in
// `xmlMode`; the values it keeps reach `target` as UTF-8. Returns whether the
// reply reports success: a login reply when its result code is "0000", a cart
// result when Result_Code is "0000", a cart list and goods info always; any
// other kind returns false and touches nothing. Never throws for any text.
bool ParseMallReply(const std::string& reply, int xmlMode, MallReplyTarget& target);

} // namespace ordalo
