#pragma once

#include <string>
#include <string_view>

// Values written into a statement as text.
namespace ordalo {

// The value in single quotes with every single quote inside it doubled.
std::string QuotedSql(std::string_view value);

// Every double quote doubled (for a value that stands inside a double-quoted
// pattern).
std::string DoubledDoubleQuotes(std::string_view value);

} // namespace ordalo
