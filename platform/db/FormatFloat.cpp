/*
 * Renders a double through a display pattern. The span from the first of "#0,." to the last digit
 * placeholder is the pattern, split at '.' into whole and fraction rules, and the text around it
 * is copied. The value is rounded to the fraction's placeholder count, printed without locale,
 * then trimmed and padded to the '0' counts and grouped by threes.
 */
#include "platform/db/FormatFloat.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

bool isDigitPlaceholder(char c)
{
    return c == '0' || c == '#';
}

std::string groupThousands(const std::string& digits)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of digits to its right is a multiple of
        // three: "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

std::string FormatFloat(const std::string& format, double value)
{
    const std::size_t first = format.find_first_of("#0,.");
    const std::size_t last = format.find_last_of("#0");
    // With no placeholder, with none after the first pattern character, or with a NaN or infinite
    // value, the format comes back unchanged.
    if (first == std::string::npos || last == std::string::npos || last < first || !std::isfinite(value))
        return format;
    const std::string prefix = format.substr(0, first);
    const std::string pattern = format.substr(first, last - first + 1);
    const std::string suffix = format.substr(last + 1);

    const std::size_t point = pattern.find('.');
    const std::string wholePattern = pattern.substr(0, point);
    const std::string fractionPattern = point == std::string::npos ? std::string() : pattern.substr(point + 1);
    int minWhole = 0;
    for (char c : wholePattern)
        minWhole += c == '0';
    int minFraction = 0;
    int maxFraction = 0;
    for (char c : fractionPattern) {
        minFraction += c == '0';
        maxFraction += isDigitPlaceholder(c);
    }
    const bool thousands = wholePattern.find(',') != std::string::npos;

    // Round half away from zero at the last shown decimal.
    const double scale = std::pow(10.0, maxFraction);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // Scaling a huge value can overflow to infinity; then the unrounded magnitude is printed.
    if (!std::isfinite(rounded))
        rounded = std::fabs(value);
    // charconv, not printf: the text must not follow the user's locale.
    std::vector<char> buffer(400 + static_cast<std::size_t>(maxFraction));
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, maxFraction).ptr;
    const std::string text(buffer.data(), end);

    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // Example: "0.0#" with 2.5 prints "2.50"; minFraction is 1, so one trailing zero goes, giving
    // "2.5".
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Example: "#.##" with 0.25 prints "0.25"; minWhole is 0, so the "0" goes, giving ".25".
    while (static_cast<int>(whole.size()) > minWhole && !whole.empty() && whole.front() == '0')
        whole.erase(whole.begin());
    while (static_cast<int>(whole.size()) < minWhole)
        whole.insert(whole.begin(), '0');
    if (thousands)
        whole = groupThousands(whole);

    std::string result = whole;
    if (!fraction.empty())
        result += "." + fraction;
    // A value that rounds to zero shows no minus sign: -0.004 with "0.00" gives "0.00".
    const bool negative = value < 0 && rounded != 0;
    return prefix + (negative ? "-" : "") + result + suffix;
}
