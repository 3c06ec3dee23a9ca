#pragma once

#include "foundation/MD_Const.h"

#include <optional>
#include <span>
#include <string>

namespace ordalo {

// The statements that the mall replies lead to, each one statement on its own
// table. Text values are quoted; a value that the statement needs as a number
// is written only when it is a decimal number that its column holds as it
// stands (NumberColumn.h), otherwise there is no statement (nullopt) and the
// caller runs nothing, as a failed statement would leave the tables.

// Marks one hub goods code in Goods_Info.
std::optional<std::string> MonoCaseSql(const std::string& goodsCd);

// Marks every hub goods code of `goodsCds` in Goods_Info, in one statement:
// the marks made again once the catalogue import has replaced the rows.
// Nothing when there is no code or one that is not a number.
std::optional<std::string> MonoCasesSql(std::span<const std::string> goodsCds);

// Inserts one line of the mall's cart list into Cart.
std::optional<std::string> CartListLineSql(const TCart_Goods& line);

// Brings one goods-info item into Goods_Info (sales type "0") or
// Spc_Goods_Info (sales type "1"); nothing for any other sales type.
std::optional<std::string> GoodsInfoSql(const TGoods_List& item);

} // namespace ordalo
