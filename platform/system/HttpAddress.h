#pragma once

#include <string_view>

namespace ordalo {

// True for an address that a browser loads from the web: it starts with
// "http://" or "https://" (the scheme's letters in any case) and names a
// host. Anything else is false: an empty text, a local path, "file:",
// "javascript:" and every other scheme, and an address with blanks or
// control characters in front, since a browser would read a local file, run
// a script or hand it to another program.
bool IsHttpAddress(std::string_view url);

} // namespace ordalo
