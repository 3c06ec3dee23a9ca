#pragma once

#include <string_view>

namespace ordalo {

// The number columns of the local database, by the values each holds as they
// stand.
enum class NumberColumn {
    // A 32-bit whole number: prices, quantities, cart line numbers and the
    // cart's goods codes.
    Long,
    // A whole number in 64 bits: a cart line's amount and its supplier's
    // total, which the client itself keeps in 64 bits (quantity times price).
    // Written with a point, at most 2^53 either way (the database reads it as
    // a double).
    Amount,
    // A code kept in a double column (goods and supplier codes): a whole
    // number that a double holds exactly, at most 2^53 either way.
    Code,
    // Any value a double holds without running to infinity (stock).
    Double,
    // Any decimal number: a value a statement only compares a column with.
    Decimal,
};

// True when `text` is a decimal number (IsDecimalNumber) that `column` holds
// without changing it: for the whole-number columns a fraction, if any, is
// all zeros and the value lies in the column's range, which for a value
// written with a point ends at 2^53 either way. A value outside the
// range is refused where it is read, rather than stored rounded or as
// infinity. Linear in the text's length.
bool FitsNumberColumn(std::string_view text, NumberColumn column);

} // namespace ordalo
