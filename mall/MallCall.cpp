#include "mall/MallCall.h"

#include <vector>

namespace ordalo {

std::size_t MaxReplyBytes(MallReplyKind kind)
{
    switch (kind) {
    case MallReplyKind::Login: return kMaxLoginReplyBytes;
    case MallReplyKind::CartList: return kMaxCartListReplyBytes;
    case MallReplyKind::GoodsInfo: return kMaxGoodsInfoReplyBytes;
    case MallReplyKind::CartResult:
    case MallReplyKind::None: break;
    }
    return kMaxCartResultReplyBytes;
}

std::string MallPost(TIdHTTP& http, const std::string& url, MallReplyKind kind)
{
    // The form holds one empty entry.
    const std::vector<std::string> HttpParams{std::string()};
    std::string HttpReply;
    http.MaxReplySize = MaxReplyBytes(kind);
    http.Post(url, HttpParams, HttpReply);
    return HttpReply;
}

} // namespace ordalo
