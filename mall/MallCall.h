#pragma once

#include "mall/MallReplyKind.h"
#include "platform/http/IdHTTP.h"

#include <cstddef>
#include <string>

namespace ordalo {

// The most bytes a mall reply of each kind may have: a few times what the
// largest reply of its kind carries, far below what the HTTP client takes
// of any server. The transport refuses a larger reply while it arrives, so
// neither the reply nor its reading can take much memory: a login reply
// through the hidden sign-in pane (as a document it cannot load, which ends
// the sign-in as one without reply), the others through the mall call's
// HTTP client (as a POST without exchange, EIdSocketError).
//
// A login reply: the user's fields, three notices with their pages, the
// banner and the pharmacy's hub goods, about 30 bytes per goods code; 2 MiB
// holds a list of 50 000 of them.
inline constexpr std::size_t kMaxLoginReplyBytes = std::size_t(2) << 20;
// A cart list: one group of 13 values per cart line, about 500 bytes; 16 MiB
// holds a cart of 10 000 lines three times over.
inline constexpr std::size_t kMaxCartListReplyBytes = std::size_t(16) << 20;
// A cart call's result: a result code, a message of a few lines and a line
// number.
inline constexpr std::size_t kMaxCartResultReplyBytes = std::size_t(64) << 10;
// A product's goods info: one group of 5 values, about 200 bytes, per
// supplier that offers it; 1 MiB holds 5 000 suppliers.
inline constexpr std::size_t kMaxGoodsInfoReplyBytes = std::size_t(1) << 20;

// The limit of a reply of `kind` (None: the smallest of them).
std::size_t MaxReplyBytes(MallReplyKind kind);

// The exchange of one mall call: POSTs `url` (MallUrl followed by the call's
// path) through `http` with a form of one empty line (a body of CR LF) and
// returns the reply body as received, raw CP949 bytes, when it is no larger
// than a reply of `kind` may be (http.MaxReplySize becomes that limit). A
// failed POST raises the client's EIdException: for an error status an
// EIdHTTPProtocolException that carries the error page, otherwise (no
// exchange, or a reply over its limit) nothing of a reply.
std::string MallPost(TIdHTTP& http, const std::string& url, MallReplyKind kind);

// What a caller of the mall call does when the POST fails.
enum class MallCallForm {
    // The reply as the failed POST left it (the error page, or nothing) is
    // still read and the caller still acts on the outcome; then the error
    // goes on.
    Guarded,
    // Neither the reading nor the caller's action happen; the error goes on.
    Unguarded,
};

} // namespace ordalo
