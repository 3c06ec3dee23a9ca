/*
 * Keeps the list grids' six columns in one static table, left to right, and hands them out as a
 * span over it.
 */
#include "gui/ordalo/ListColumns.h"

namespace ordalo::forms {
namespace {

const ListColumn kListColumns[] = {
    {{"분류", "CTGName", 63, Qt::AlignCenter}, TFieldType::String, "2"},
    {{"상 품 명", "Goods_NM", 240}, TFieldType::String, "Goods_NM"},
    {{"규격", "Goods_Stnd", 72}, TFieldType::String, "Goods_Stnd"},
    {{"제조사", "Mafc_NM", 133}, TFieldType::String, "Mafc_NM"},
    {{"포장단위", "Goods_Unit", 74, Qt::AlignCenter}, TFieldType::String, "Goods_Unit"},
    {{"최저가", "Price_L", 60, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestAmount},
     TFieldType::Integer,
     "Price_L"},
};

} // namespace

std::span<const ListColumn> ListColumns()
{
    return kListColumns;
}

} // namespace ordalo::forms
