#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// A column title's sort mark, as the grids keep it: 0 none, 1 ascending,
// 2 descending.
struct TitleSort {
    int mark = 0;      // the clicked column's mark after the click
    std::string order; // the ordering: the key, followed by " Desc " when descending
};

// What a click on a column title whose mark is `markBefore` makes of it:
// none and descending turn ascending, ascending turns descending.
TitleSort NextTitleSort(int markBefore, std::string_view key);

// A list statement sorted by `order`: a catalogue list's closing name order
// replaced (its ties kept in kListTieOrder), or, for a statement without it
// (the hub list), the ordering appended.
std::string SortedListSql(std::string_view listSql, std::string_view order);

// The field of a cart line column 0 to 5.
std::optional<std::string> CartSortKey(int column);

// The cart lines statement sorted by `order`.
std::string SortedCartSql(std::string_view cartSql, std::string_view order);

} // namespace ordalo
