#pragma once

#include "mall/MallCall.h"
#include "mall/ReaderState.h"
#include "support/MallServer.h"

#include <filesystem>

namespace ordalo::test {

inline std::filesystem::path catalogueFixture()
{
    return std::filesystem::path(ORDALO_SOURCE_DIR) / "tests" / "ordering" / "fixtures" / "catalogue";
}

// The main window's side of the mall calls: the HTTP client set up as the
// window sets it up, the reply reader with its records and a real local
// database, and XmlMode.
struct MallClient {
    ReaderState state;
    TIdHTTP http;
    std::string mallUrl;
    int xmlMode = 0;
    std::vector<std::string> replies; // every reply handed to the reader
    MallCallTarget target{http, mallUrl, xmlMode, [this](const std::string& reply) {
                              replies.push_back(reply);
                              return ParseMallReply(reply, xmlMode, state.target);
                          }};

    explicit MallClient(std::string url) : mallUrl(std::move(url))
    {
        http.ContentType = "application/x-www-form-urlencoded";
    }

    // What the sign-in does once the mall accepted the user.
    void addCookie(const std::string& cookie) { http.CustomHeaders.push_back("Cookie: " + cookie); }

    bool call(const std::string& path, int kind, MallCallForm form = MallCallForm::Guarded)
    {
        return MallCall(target, path, kind, form);
    }
};

} // namespace ordalo::test
