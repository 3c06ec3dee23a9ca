#pragma once

#include "gui/ordalo/OrdaloLook.h"
#include "platform/db/TField.h"

#include <span>
#include <string_view>

namespace ordalo::forms {

// The width of a list grid as laid out, of which each column's width is its
// share; the creation handler takes the shares from the grid at this width.
inline constexpr int kListGridWidth = 661;

// A column of the list grids, the same on every list page. `shown` is what the
// grid shows: the title, the list statement's field, the width on a grid of
// kListGridWidth, the alignment, and the format and widest figure of a number.
// Every list query declares the field with its type (and format), so a list
// statement without it does not open. A click on the title sorts the list by
// `sortKey` (SortedListSql): the field, or the group name by its place in the
// list statement ("2").
struct ListColumn {
    look::GridColumn shown;
    TFieldType type;
    std::string_view sortKey;
};

// The columns from left to right.
std::span<const ListColumn> ListColumns();

} // namespace ordalo::forms
