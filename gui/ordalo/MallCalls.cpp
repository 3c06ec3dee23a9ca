/*
 * Sends calls to the mall and reads their replies. MallCall posts, parses the reply as the given
 * kind and passes the outcome to an optional callback, and the cart-list reload and refresh button
 * build on it.
 */
#include "gui/ordalo/Ordalo.h"

#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"

bool TfrmOrdalo::MallCall(const std::string& Path, ordalo::MallReplyKind Kind, ordalo::MallCallForm Form,
                          const std::function<void(bool Ok)>& Act)
{
    auto readReply = [&](const std::string& HttpReply) {
        // ParseMallReply takes the kind from XmlMode, so it must be set before each parse.
        XmlMode = Kind;
        const bool ok = ParseMallReply(HttpReply);
        if (Act)
            Act(ok);
        return ok;
    };
    std::string HttpReply;
    try {
        HttpReply = ordalo::MallPost(*IdHTTP1, MallUrl + Path, Kind);
    } catch (const EIdException& error) {
        // A guarded call still parses what came back before rethrowing: the error body when the
        // server answered with an HTTP status, otherwise an empty reply.
        if (Form == ordalo::MallCallForm::Guarded) {
            if (const auto* status = dynamic_cast<const EIdHTTPProtocolException*>(&error))
                HttpReply = status->ErrorMessage();
            readReply(HttpReply);
        }
        throw;
    }
    return readReply(HttpReply);
}

void TfrmOrdalo::ReloadCartList()
{
    // The reply replaces the local cart (ParseMallReply); a failed call, which
    // reads no reply, leaves it as it was.
    MallCall(ordalo::CartListPath(), ordalo::MallReplyKind::CartList, ordalo::MallCallForm::Unguarded);
}

void TfrmOrdalo::btReFreshClick(QObject*)
{
    ReloadCartList();
    repaint();
}
