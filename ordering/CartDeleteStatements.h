#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The statements of the cart deletes. Line numbers and supplier
// codes are written only when they are decimal numbers; otherwise there is no
// statement (nullopt) and nothing runs.

// The numbers (User_Cart_Seq) of the ticked lines of every supplier.
std::string TickedCartLinesSql();

// Deletes the local line of one mall line number.
std::optional<std::string> CartLineDeleteSql(std::string_view userCartSeq);

// The numbers of every line of the ticked suppliers.
std::string TickedSellersCartLinesSql();

// The numbers of every line of one supplier.
std::optional<std::string> SellerCartLinesSql(std::string_view sellerCd);

// Deletes every local line of the ticked suppliers.
std::string TickedSellersCartDeleteSql();

// Deletes every local line of one supplier.
std::optional<std::string> SellerCartDeleteSql(std::string_view sellerCd);

} // namespace ordalo
