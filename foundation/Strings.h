#pragma once

#include <string>
#include <string_view>

// The plain byte-string helpers: trimming and comparing without letter case.
namespace ordalo {

// Trims every byte <= 0x20 from both ends (or one end), as the program's own
// trim does.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// True when both texts are equal ignoring ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace ordalo
