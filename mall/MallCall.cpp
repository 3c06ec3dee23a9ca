#include "mall/MallCall.h"

#include <vector>

namespace ordalo {

std::string MallPost(TIdHTTP& http, const std::string& url)
{
    // The form holds one empty entry.
    const std::vector<std::string> HttpParams{std::string()};
    std::string HttpReply;
    http.Post(url, HttpParams, HttpReply);
    return HttpReply;
}

} // namespace ordalo
