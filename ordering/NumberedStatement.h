#pragma once

#include "foundation/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// A statement that ends in a number: `head` followed by `number` when that is
// a decimal number; otherwise no statement.
inline std::optional<std::string> NumberedStatement(std::string_view head, std::string_view number)
{
    if (!IsDecimalNumber(number))
        return std::nullopt;
    return std::string(head) + std::string(number);
}

} // namespace ordalo
