#include "ordering/NumberColumn.h"

#include "foundation/Text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace ordalo {
namespace {

// Whether the whole number written by `digits` (no sign, no leading zeros)
// is at most `limit`.
bool atMost(std::string_view digits, std::uint64_t limit)
{
    if (digits.empty())
        return true;
    if (digits.size() > 20)
        return false;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value <= limit;
}

} // namespace

bool FitsNumberColumn(std::string_view text, NumberColumn column)
{
    if (!IsDecimalNumber(text))
        return false;
    if (column == NumberColumn::Decimal)
        return true;
    if (column == NumberColumn::Double) {
        // from_chars reads no leading '+', and a value too large (or too
        // small to tell from zero) for a double is out of range.
        double value = 0;
        return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    }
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
    switch (column) {
    case NumberColumn::Long: return atMost(digits, negative ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1);
    case NumberColumn::Amount: return atMost(digits, negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1);
    case NumberColumn::Code:
    case NumberColumn::Double:
    case NumberColumn::Decimal: break;
    }
    return atMost(digits, std::uint64_t(1) << 53);
}

} // namespace ordalo
