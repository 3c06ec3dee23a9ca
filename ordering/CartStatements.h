#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The statements of the local cart mirror and its panels. A value that a
// statement needs as a number is written only when it is a decimal number;
// otherwise there is no statement (nullopt) and nothing runs.

// Empties the local cart: the mall's cart list replaces it, and the window's
// close leaves none behind.
std::string DeleteCartSql();

// The local line of an offer (goods and supplier), looked up before an add.
std::optional<std::string> CartLineLookupSql(std::string_view goodsCd, std::string_view sellerCd);

// The product master whose names a new line copies.
std::optional<std::string> GoodsMasterSql(std::string_view goodsMasterCd);

// A line the mall has just added to its cart, as the local cart stores it.
struct AddedCartLine {
    std::string userCartSeq; // the mall's number of the new line
    std::string goodsCd;
    std::string sellerCd;
    std::string sellerNm; // the offer's supplier name
    std::string goodsNm;  // the product master's names, empty when there is none
    std::string goodsUnit;
    std::string mafcNm;
    std::int64_t price = 0; // the offer's price
    std::int64_t quantity = 0;
};

// The insert of an added line: "Y" in use, no supplier total, unticked.
std::optional<std::string> AddedCartLineSql(const AddedCartLine& line);

// The quantity and amount of a line already in the cart after the mall took
// the change; its unit price stays.
std::optional<std::string> ChangedCartLineSql(std::string_view goodsCd, std::string_view sellerCd, std::int64_t price,
                                              std::int64_t quantity);

// One row per supplier of the cart: Seller_CD, Seller_NM, Phone, Price_T (its
// cart total), Price_S (its lowest delivery minimum) and sCheck, in the order
// of its groups.
std::string CartSummarySql();

// The total of the whole cart (Price_T; Null for an empty cart).
std::string CartTotalSql();

// The cart lines of one supplier, without ordering; a code that is not a
// decimal number selects no line.
std::string CartLinesSql(std::string_view sellerCd);

// Toggles the tick of a supplier.
std::optional<std::string> SellerTickSql(std::string_view sellerCd);

// Toggles the tick of the cart line of a goods code.
std::optional<std::string> CartLineTickSql(std::string_view goodsCd);

// The product master and hub mark (Goods_Master_CD, Mono_Chk) of a goods code.
std::optional<std::string> CartLineGoodsSql(std::string_view goodsCd);

} // namespace ordalo
