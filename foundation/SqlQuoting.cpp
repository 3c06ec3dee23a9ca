/*
 * Quotes values for statement text by doubling the quote character: QuotedSql of O'Brien gives
 * 'O''Brien', and DoubledDoubleQuotes turns a"b into a""b.
 */
#include "foundation/SqlQuoting.h"

namespace ordalo {

std::string QuotedSql(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (const char c : value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
    return out;
}

std::string DoubledDoubleQuotes(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out;
}

} // namespace ordalo
