#pragma once

#include <string_view>

namespace ordalo {

// True for the machine name of a 64-bit kernel, as uname reports it
// ("x86_64", "aarch64", "s390x", ...).
bool IsMachine64Bit(std::string_view machine);

} // namespace ordalo
