/*
 * Checks number text by its characters before converting, so from_chars only sees an optional
 * minus, digits and at most one point.
 */
#include "foundation/Numbers.h"

#include <cstddef>

namespace ordalo {
namespace {

// One or more ASCII digits and nothing else.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

bool IsWholeNumber(std::string_view text)
{
    // A lone "-" leaves an empty rest, which allDigits rejects.
    return allDigits(text.starts_with('-') ? text.substr(1) : text);
}

bool IsDecimalNumber(std::string_view text)
{
    const std::size_t point = text.find('.');
    // Digits are required on both sides of the point: "1." and ".5" fail, and "-1.5" passes.
    return point == std::string_view::npos ? IsWholeNumber(text)
                                           : IsWholeNumber(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

std::optional<double> ReadDecimalNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (!IsDecimalNumber(trimmed))
        return std::nullopt;
    double value = 0;
    if (std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace ordalo
