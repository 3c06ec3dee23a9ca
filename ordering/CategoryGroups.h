#pragma once

#include <array>
#include <string_view>

namespace ordalo {

// A category group of the catalogue lists: the first three characters of
// its categories' CTG_CD, the name the lists show for it (CtgName) and the
// background of its rows there, as a colour value (red in the lowest byte,
// then green, then blue).
struct CategoryGroup {
    std::string_view prefix;
    std::string_view name;
    unsigned rowColour;
};

// The background of a row of no group, or of a group without a colour.
inline constexpr unsigned kWhiteRow = 16777215;

// The groups, in the order the list statement tests their prefixes.
inline constexpr std::array<CategoryGroup, 9> kCategoryGroups = {{
    {"ETC", "처방", kWhiteRow},
    {"OTC", "일반", 15200757},
    {"HTC", "건강식품", 16119275},
    {"GLF", "골프", kWhiteRow},
    {"XTC", "의료기", 15332841},
    {"YTC", "화장유아", kWhiteRow},
    {"P01", "화장품", kWhiteRow},
    {"P03", "잡화", kWhiteRow},
    {"P05", "소모품", kWhiteRow},
}};

} // namespace ordalo
