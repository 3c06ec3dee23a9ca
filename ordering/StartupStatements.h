#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The first rows of the filter boxes' lists, which choose every category and
// every supplier.
inline constexpr char kAllCategories[] = "전체상품";
inline constexpr char kAllSellers[] = "전체공급업체";

// Takes every hub-goods mark off the offers; the login reply sets them anew.
std::string ClearHubMarksSql();

// Drops the categories that no product of the catalogue falls in.
std::string PruneCategoriesSql();

// The supplier list of the filter boxes: a first row kAllSellers with an
// empty code, then, per supplier type in the order "10", "30", "90", "20",
// each supplier (Name, Seller_CD) that has an orderable offer (price and
// stock above 0, or kept in stock by order); an offer of a supplier of type
// "10" counts only when its goods are listed for the display group
// `userGroupCd` (quoted, never part of the statement's text otherwise).
std::string SupplierListSql(std::string_view userGroupCd);

// The category list of a catalogue tab (CTG_NM, CTG_CD): a first row
// kAllCategories with an empty code, then the categories whose code starts with
// `prefix` ("ETC" or "OTC", the program's own constants).
std::string CategoryListSql(std::string_view prefix);

// One offer of the product master `goodsMasterCd` (its Goods_CD); nothing
// when the code is not a decimal number, so no statement runs.
std::optional<std::string> FirstOfferSql(std::string_view goodsMasterCd);

} // namespace ordalo
