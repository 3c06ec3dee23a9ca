#pragma once

#include "ordering/NumberColumn.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ordalo {

// A value that a statement writes in as a number, as it stands, with the
// column it is stored in or compared with.
struct SqlNumber {
    SqlNumber(std::string_view text, NumberColumn column = NumberColumn::Decimal)
        : text(text)
        , column(column)
    {
    }
    std::string_view text;
    NumberColumn column;
};

// The statement that `build` writes when every one of `numbers` fits its
// column (FitsNumberColumn); otherwise no statement (nullopt), and the caller
// runs nothing. Every builder that writes a number in checks it here.
template <typename Build>
std::optional<std::string> NumberedSql(std::initializer_list<SqlNumber> numbers, Build build)
{
    if (!std::all_of(numbers.begin(), numbers.end(),
                     [](const SqlNumber& number) { return FitsNumberColumn(number.text, number.column); }))
        return std::nullopt;
    return std::optional<std::string>(build());
}

// A statement that ends in a number: `head` followed by `number` when that is
// a decimal number; otherwise no statement.
inline std::optional<std::string> NumberedSql(std::string_view head, std::string_view number)
{
    return NumberedSql({number}, [&] { return std::string(head) + std::string(number); });
}

// The numbers `values`, each checked against `column` as NumberedSql checks
// it, written as a list for "In": " (v1, v2, ...) "; nothing when one of
// them does not fit or there is none, and the caller runs nothing.
inline std::optional<std::string> NumberList(std::span<const std::string> values, NumberColumn column)
{
    if (values.empty())
        return std::nullopt;
    std::string list = " (";
    for (const std::string& value : values) {
        if (!FitsNumberColumn(value, column))
            return std::nullopt;
        list += (list.size() > 2 ? ", " : "") + value;
    }
    return list + ") ";
}

} // namespace ordalo
