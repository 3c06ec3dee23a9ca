#pragma once

#include <string_view>
#include <vector>

namespace ordalo {

// The lines of a text file's bytes: split at LF, a CR before the LF not part
// of the line; a final line end does not start another (empty) line.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace ordalo
