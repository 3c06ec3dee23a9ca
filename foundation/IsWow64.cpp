/*
 * Tells whether a 32-bit build runs on a 64-bit kernel by reading the machine name from uname.
 */
#include "foundation/IsWow64.h"

#include "foundation/MD_Const.h"

#include <stdexcept>
#include <sys/utsname.h>

namespace ordalo {

bool IsMachine64Bit(std::string_view machine)
{
    // Any name containing "64" counts, so "x86_64" and "aarch64" match and "i686" does not.
    return machine.find("64") != std::string_view::npos || machine == "s390x" || machine == "alpha";
}

} // namespace ordalo

bool IsWow64()
{
    if constexpr (sizeof(void*) != 4) {
        return false; // a 64-bit build is no 32-bit program on anything
    } else {
        utsname name{};
        if (uname(&name) != 0)
            throw std::runtime_error("IsWow64: bad process handle");
        return ordalo::IsMachine64Bit(name.machine);
    }
}
