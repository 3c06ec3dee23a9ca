#pragma once

// The local time now as "YYYYMMDDHHMMSS", as the main window keeps its start
// stamp: the "now" of the sale periods in the list statements. Header only.
#include <ctime>
#include <string>

namespace ordalo::bench {

inline std::string NowStamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return stamp;
}

} // namespace ordalo::bench
