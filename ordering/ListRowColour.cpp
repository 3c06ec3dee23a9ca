#include "ordering/ListRowColour.h"

#include "foundation/Strings.h"

#include <array>
#include <utility>

namespace ordalo {
namespace {

constexpr unsigned kWhite = 16777215;

constexpr std::array<std::pair<std::string_view, unsigned>, 4> kRowColours = {{
    {"처방", kWhite},
    {"일반", 15200757},
    {"건강식품", 16119275},
    {"의료기", 15332841},
}};

} // namespace

unsigned ListRowColour(std::string_view ctgName)
{
    const std::string name = Trim(ctgName);
    for (const auto& [group, colour] : kRowColours)
        if (name == group)
            return colour;
    return kWhite;
}

} // namespace ordalo
