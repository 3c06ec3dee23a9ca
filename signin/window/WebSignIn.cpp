#include "ordering/window/Ordalo.h"

int TfrmOrdalo::WebLogin(const std::string&, const std::string&)
{
    // Not built yet: the sign-in through the hidden pane; no request goes out.
    return 9;
}

bool TfrmOrdalo::WaitLoginReply()
{
    // Not built yet: the bounded wait for the login reply.
    return false;
}

void TfrmOrdalo::webDataNavigateComplete2(QObject*)
{
    // Not built yet: telling the login reply by its address.
}

void TfrmOrdalo::webDataDocumentComplete(QObject*)
{
    // Not built yet: reading the login reply.
}
