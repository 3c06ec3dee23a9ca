#include "ordering/TitleSort.h"

#include "ordering/GoodsListStatements.h"

#include <array>

namespace ordalo {
namespace {

constexpr std::array<std::string_view, 6> kCartKeys = {"Goods_NM",   "MAFC_NM",   "GOODS_UNIT",
                                                       "LAST_PRICE", "ORDER_QTY", "BUY_PRICE"};

template <std::size_t N>
std::optional<std::string> KeyOf(const std::array<std::string_view, N>& keys, int column)
{
    if (column < 0 || column >= static_cast<int>(N))
        return std::nullopt;
    return std::string(keys[static_cast<std::size_t>(column)]);
}

} // namespace

TitleSort NextTitleSort(int markBefore, std::string_view key)
{
    if (markBefore == 1)
        return {2, std::string(key) + " Desc "};
    return {1, std::string(key)};
}

std::string SortedListSql(std::string_view listSql, std::string_view order)
{
    const std::string by = " Order By " + std::string(order);
    for (const std::string_view nameOrder : {kListNameOrder, kListRankOrder})
        if (listSql.ends_with(nameOrder))
            return std::string(listSql.substr(0, listSql.size() - nameOrder.size())) + by + std::string(kListTieOrder);
    return std::string(listSql) + by;
}

std::optional<std::string> CartSortKey(int column)
{
    return KeyOf(kCartKeys, column);
}

std::string SortedCartSql(std::string_view cartSql, std::string_view order)
{
    return std::string(cartSql) + " Order By " + std::string(order);
}

} // namespace ordalo
