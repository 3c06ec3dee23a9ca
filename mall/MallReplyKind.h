#pragma once

namespace ordalo {

// The kinds of mall reply; the main window's XmlMode holds the kind of the
// reply it is about to read (None: no reply is expected).
enum class MallReplyKind : int {
    None = 0,
    Login = 1,
    CartList = 2,
    CartResult = 3,
    GoodsInfo = 4,
};

} // namespace ordalo
