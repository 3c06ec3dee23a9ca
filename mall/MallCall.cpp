#include "mall/MallCall.h"

#include "mall/MallPath.h"
#include "mall/MallReply.h"

#include <vector>

namespace ordalo {

bool MallCall(MallCallTarget& target, const std::string& path, int kind, MallCallForm form,
              const std::function<void(bool ok)>& act)
{
    // HttpParams and HttpReply live for this call only.
    const std::vector<std::string> HttpParams{std::string()};
    std::string HttpReply;
    auto readReply = [&] {
        target.XmlMode = kind;
        const bool ok = target.ParseMallReply ? target.ParseMallReply(HttpReply) : false;
        if (act)
            act(ok);
        return ok;
    };
    try {
        target.IdHTTP1.Post(target.MallUrl + path, HttpParams, HttpReply);
    } catch (const EIdException&) {
        if (form == MallCallForm::Guarded)
            readReply();
        throw;
    }
    return readReply();
}

void CartListReload(MallCallTarget& target, const std::function<bool(const std::string& sql)>& exec)
{
    if (exec)
        exec(" Delete From Cart ");
    MallCall(target, CartListPath(), kCartListReply, MallCallForm::Unguarded);
}

} // namespace ordalo
