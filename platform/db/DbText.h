#pragma once

#include <string>
#include <string_view>

// Small text rules shared by the database stand-ins (which sit below the
// foundation and so cannot use its helpers).
namespace dbtext {

// Every byte <= 0x20 removed from both ends.
std::string Trimmed(std::string_view text);
// Equal when ASCII letter case is ignored (names of fields and settings).
bool SameNoCase(std::string_view a, std::string_view b);

} // namespace dbtext
