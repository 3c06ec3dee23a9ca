#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ordalo {

// What the cart makes of its amounts: no statements, so the cart's
// statements and its panels share them.

// The amount of a cart line, quantity times unit price, in 64 bits; nothing
// when even that overflows.
std::optional<std::int64_t> LineAmount(std::int64_t quantity, std::int64_t price);

// Whether an order to a supplier is possible: "가능" when its cart total
// reaches its delivery minimum, else "불가". A missing value (a Null field,
// which reads as 0) counts as 0, so a supplier without a minimum gets "가능".
std::string OrderPossibleText(double priceT, double priceS);

} // namespace ordalo
