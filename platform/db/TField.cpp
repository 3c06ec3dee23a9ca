/*
 * Fields are thin views onto their query: reading and writing go through the query's fieldValue
 * and setFieldValue, which pick the row and check the state. SetAsString turns text into a typed
 * value by the field's declared type, using a small signed-integer parser for whole numbers.
 */
#include "platform/db/TField.h"

#include "platform/db/DbText.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/TADOQuery.h"

#include <cctype>

namespace {

// Accepts only an optional sign followed by at least one digit, with no blanks; empty text or a
// lone sign fails, and value is written only on success.
bool parseInteger(const std::string& text, std::int64_t& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > 9223372036854775807ull)
            return false;
    }
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

} // namespace

TField::TField(TADOQuery& dataSet, std::string name, TFieldKind kind, TFieldType type, bool persistent)
    : m_dataSet(&dataSet)
    , m_name(std::move(name))
    , m_kind(kind)
    , m_type(type)
    , m_persistent(persistent)
{
}

TVariant TField::Value() const
{
    return m_dataSet->fieldValue(*this);
}

std::string TField::FormattedText(const std::string& format) const
{
    // A non-empty format argument wins over DisplayFormat.
    const std::string& shown = format.empty() ? DisplayFormat : format;
    const TVariant value = Value();
    // Only values that read as numbers, numeric text included, go through the format; text shows
    // as it is, and NULL as empty text.
    if (!shown.empty() && value.IsNumeric())
        return FormatFloat(shown, value.AsFloat());
    return value.AsString();
}

void TField::SetValue(const TVariant& value)
{
    m_dataSet->setFieldValue(*this, value);
}

void TField::SetAsString(const std::string& text)
{
    // The trimmed text decides whether the input is blank and is what gets parsed, but String and
    // Unknown fields store the text untrimmed.
    const std::string value = dbtext::Trimmed(text);
    if (m_type == TFieldType::String || m_type == TFieldType::Unknown) {
        SetValue(TVariant(text));
        return;
    }
    // Blank text on a typed field sets NULL: "  " on an Integer field clears it instead of
    // failing.
    if (value.empty()) {
        Clear();
        return;
    }
    switch (m_type) {
    case TFieldType::Integer: {
        std::int64_t number = 0;
        if (!parseInteger(value, number))
            throw EDatabaseError("'" + text + "': 올바른 정수 값이 아닙니다.");
        SetAsInteger(number);
        return;
    }
    case TFieldType::Float: {
        double number = 0;
        if (!TextToFloat(value, number))
            throw EDatabaseError("'" + text + "': 올바른 실수 값이 아닙니다.");
        SetAsFloat(number);
        return;
    }
    default:
        // Any other type is handled as Boolean: true or false in any letter case, or 1 or 0; "yes"
        // fails.
        if (dbtext::SameNoCase(value, "true") || value == "1")
            SetAsBoolean(true);
        else if (dbtext::SameNoCase(value, "false") || value == "0")
            SetAsBoolean(false);
        else
            throw EDatabaseError("'" + text + "': 올바른 논리 값이 아닙니다.");
    }
}
