#include "ordering/NumberColumn.h"

#include "foundation/Numbers.h"

#include <cstdint>
#include <optional>

namespace ordalo {
namespace {

// A double holds every whole number from -2^53 to 2^53, and only some beyond.
constexpr std::uint64_t kExactInDouble = std::uint64_t(1) << 53;

// Whether the whole number written by `digits` (no sign, no leading zeros)
// is at most `limit`.
bool atMost(std::string_view digits, std::uint64_t limit)
{
    if (digits.empty())
        return true;
    const std::optional<std::uint64_t> value = ReadWholeNumber<std::uint64_t>(digits);
    return value && *value <= limit;
}

} // namespace

bool FitsNumberColumn(std::string_view text, NumberColumn column)
{
    if (!IsDecimalNumber(text))
        return false;
    if (column == NumberColumn::Decimal)
        return true;
    if (column == NumberColumn::Double)
        return ReadDecimalNumber(text).has_value();
    const bool negative = text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    if (point != std::string_view::npos) {
        if (digits.find_first_not_of('0', point + 1) != std::string_view::npos)
            return false;
        digits = digits.substr(0, point);
    }
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string_view::npos ? std::string_view() : digits.substr(first);
    // The database reads a number written with a point as a double, which
    // rounds some whole numbers beyond 2^53: there a fraction, even a zero
    // one, leaves the column's range.
    if (point != std::string_view::npos && !atMost(digits, kExactInDouble))
        return false;
    switch (column) {
    case NumberColumn::Long: return atMost(digits, negative ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1);
    case NumberColumn::Amount: return atMost(digits, negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1);
    case NumberColumn::Code:
    case NumberColumn::Double:
    case NumberColumn::Decimal: break;
    }
    return atMost(digits, kExactInDouble);
}

} // namespace ordalo
