#pragma once

#include <stdexcept>
#include <string>

namespace ordalo::web {

// Raised by a pane's document reads when there is no document to read: none
// loaded yet, the last navigation failed, the page has no such part, or (on a
// visible pane) the page did not answer within the time limit. The message
// never holds the document's address.
class WebDocumentError : public std::runtime_error {
public:
    explicit WebDocumentError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

// The error of a document read or a script on a pane that holds no document.
inline constexpr char kNoDocumentError[] = "창에 읽을 문서가 없습니다.";

} // namespace ordalo::web
