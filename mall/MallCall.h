#pragma once

#include "platform/http/IdHTTP.h"

#include <string>

namespace ordalo {

// The exchange of one mall call: POSTs `url` (MallUrl followed by the call's
// path) through `http` with a form of one empty line (a body of CR LF) and
// returns the reply body as received, raw CP949 bytes. A failed POST raises
// the client's EIdException: for an error status an EIdHTTPProtocolException
// that carries the error page, otherwise (no exchange) nothing of a reply.
std::string MallPost(TIdHTTP& http, const std::string& url);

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
