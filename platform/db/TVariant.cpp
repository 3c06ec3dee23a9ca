/*
 * Implements TVariant's readers and the number-text conversions they share. Each reader checks the
 * held kind in turn (integer, double, text) and falls back to a neutral value rather than
 * throwing. Text counts as a number only through TextToFloat, so IsNumeric, AsFloat, AsInteger and
 * AsBoolean agree on which text is numeric.
 */
#include "platform/db/TVariant.h"

#include "platform/db/DbText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Every byte up to the space character, control bytes included, counts as blank.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::int64_t roundToInt64(double value)
{
    // Outside this range the conversion would be undefined.
    if (!std::isfinite(value) || value >= 9.2e18 || value <= -9.2e18)
        return 0;
    // llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(value));
}

} // namespace

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // charconv, not printf: the text must not follow the user's locale.
    char buffer[64];
    // Whole values below 1e15 print with no decimals, 1e9 as "1000000000"; others use 15
    // significant digits, so 1e15 prints as "1e+15" and 0.1 as "0.1".
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e15;
    const auto end = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0).ptr
                           : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    const std::string text(buffer, end);
    // Negative zero is whole and would print as "-0".
    return text == "-0" ? "0" : text;
}

bool TextToFloat(const std::string& text, double& value)
{
    const std::string number = dbtext::Trimmed(text);
    if (number.empty())
        return false;
    // Only plain decimal notation: no hexadecimal, "inf" or "nan".
    for (char c : number)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    // from_chars does not take a leading '+', so it is stepped over here.
    if (*first == '+')
        ++first;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(first, last, parsed);
    // The whole text must be used: "1-2" passes the character check, but parsing stops at the '-'
    // and it is refused.
    if (error != std::errc() || stop != last)
        return false;
    value = parsed;
    return true;
}

bool TVariant::IsNumeric() const
{
    if (IsInteger() || IsFloat())
        return true;
    double ignored = 0;
    return IsText() && TextToFloat(*Text(), ignored);
}

std::string TVariant::AsString() const
{
    if (const auto* i = Integer())
        return std::to_string(*i);
    if (const auto* d = Float())
        return FloatToStr(*d);
    if (const auto* s = Text())
        return *s;
    return {};
}

std::int64_t TVariant::AsInteger() const
{
    if (const auto* i = Integer())
        return *i;
    // Doubles and numeric text are rounded through AsFloat: the text "2.6" reads 3, while NULL and
    // non-numeric text read 0.
    return roundToInt64(AsFloat());
}

double TVariant::AsFloat() const
{
    if (const auto* i = Integer())
        return static_cast<double>(*i);
    if (const auto* d = Float())
        return *d;
    double value = 0;
    if (const auto* s = Text(); s && TextToFloat(*s, value))
        return value;
    return 0;
}

bool TVariant::AsBoolean() const
{
    if (IsInteger() || IsFloat())
        return AsFloat() != 0;
    const std::string* s = Text();
    if (!s)
        return false;
    double value = 0;
    // Numeric text is true when not 0, so "0.0" is false.
    if (TextToFloat(*s, value))
        return value != 0;
    // Other text is judged by its first non-blank character: " yes" is true, while "no" and
    // all-blank text are false.
    for (char c : *s) {
        if (isBlank(c))
            continue;
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    return false;
}
