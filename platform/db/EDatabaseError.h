#pragma once

#include <stdexcept>
#include <string>

// A database error: the text is the engine's own message (or the data set's
// complaint), shown unchanged where the caller shows errors at all.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};
