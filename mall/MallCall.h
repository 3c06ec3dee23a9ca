#pragma once

#include "platform/http/IdHTTP.h"

#include <functional>
#include <string>

namespace ordalo {

// What a mall call works with, owned by the main window.
struct MallCallTarget {
    TIdHTTP& IdHTTP1;
    const std::string& MallUrl;
    int& XmlMode;
    // The main window's reply reader on the reply bytes, with XmlMode set.
    std::function<bool(const std::string& reply)> ParseMallReply;
};

// What happens when the POST fails.
enum class MallCallForm {
    // The reply (empty) is still read and the caller still acts on the
    // outcome; then the error goes on.
    Guarded,
    // Neither the reading nor the caller's action happen; the error goes on.
    Unguarded,
};

// The one mall call: POSTs MallUrl + path with a form of one empty line, sets
// XmlMode to `kind` and hands the reply body to ParseMallReply; `act` (the
// caller's part, may be empty) gets the reader's result, which is returned.
// A failed POST raises its EIdException after the steps that `form` says.
bool MallCall(MallCallTarget& target, const std::string& path, int kind, MallCallForm form,
              const std::function<void(bool ok)>& act = {});

// The cart-list reload: empties the local Cart through `exec`, then asks the
// mall for its cart list (unguarded) and lets the reader refill Cart and
// re-read the cart panels. When the mall cannot be reached the local cart
// stays empty and the error goes on.
void CartListReload(MallCallTarget& target, const std::function<bool(const std::string& sql)>& exec);

} // namespace ordalo
