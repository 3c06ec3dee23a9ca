#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordalo {

// A notice is a line of a few words. The ticker sizes its label to the whole
// caption and scrolls it a pixel a tick, so a longer text is cut here.
inline constexpr std::size_t kMaxTickerChars = 200;

// The notice as the ticker shows it: its first kMaxTickerChars characters
// (UTF-8), followed by "…" when anything was cut. Reads no further than the
// characters it keeps.
std::string TickerCaption(std::string_view notice);

} // namespace ordalo
