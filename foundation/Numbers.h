#pragma once

#include "foundation/Strings.h"

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Numbers written as text: which texts are numbers, and their values.
namespace ordalo {

// True for an optional minus sign and one or more digits, nothing else.
bool IsWholeNumber(std::string_view text);

// True for a whole number, optionally followed by a point and digits: the
// only form in which a value is written into a statement as a number.
bool IsDecimalNumber(std::string_view text);

// A whole number (IsWholeNumber), blanks and control bytes around it
// allowed, within the range of Int; nothing for anything else ("+1", "0x10",
// "1.5", "", a number too large).
template <std::integral Int>
std::optional<Int> ReadWholeNumber(std::string_view text);

// A decimal number (IsDecimalNumber), blanks and control bytes around it
// allowed, as the double nearest to it; nothing for anything else or a
// number too large (or too small to tell from zero) for a double.
std::optional<double> ReadDecimalNumber(std::string_view text);

template <std::integral Int>
std::optional<Int> ReadWholeNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (!IsWholeNumber(trimmed))
        return std::nullopt;
    Int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

} // namespace ordalo
