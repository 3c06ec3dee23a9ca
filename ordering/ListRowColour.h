#pragma once

#include <string_view>

namespace ordalo {

// The background of a catalogue list row by its group name (CTGName, trimmed
// of blanks and control characters at both ends), as a colour value: red in
// the lowest byte, then green, then blue. White for any other name.
unsigned ListRowColour(std::string_view ctgName);

} // namespace ordalo
