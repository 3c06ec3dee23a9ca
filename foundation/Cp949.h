#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 inside the program; what crosses to or from the outside (mall
// replies, catalogue files, the version list, zip entry names) is CP949 and is
// converted at that edge, with these.
namespace ordalo {

// CP949 bytes to UTF-8. A byte sequence that is not CP949 becomes U+FFFD, so
// hostile input never stops a conversion.
std::string Cp949ToUtf8(std::string_view cp949);

// UTF-8 to CP949 bytes. A character CP949 cannot hold (or a broken UTF-8
// sequence) becomes '?'.
std::string Utf8ToCp949(std::string_view utf8);

// The length in bytes of the CP949 form of a UTF-8 text: the length the
// program's byte-counting rules use.
std::size_t Cp949Length(std::string_view utf8);

} // namespace ordalo
