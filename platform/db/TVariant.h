#pragma once

#include <cstdint>
#include <string>
#include <variant>

// One value of a field: no value (NULL), a whole number, a floating-point
// number or text (UTF-8; a blob is kept as its bytes). The readers never throw:
// NULL reads as empty text, 0 and false; text that is no number reads 0.
class TVariant {
public:
    TVariant() = default;
    TVariant(std::int64_t value)
        : m_value(value)
    {
    }
    TVariant(int value)
        : m_value(std::int64_t{value})
    {
    }
    TVariant(double value)
        : m_value(value)
    {
    }
    TVariant(std::string value)
        : m_value(std::move(value))
    {
    }
    TVariant(const char* value)
        : m_value(std::string(value))
    {
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool IsFloat() const { return std::holds_alternative<double>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string>(m_value); }
    // A number, or text that reads as one (blanks around it allowed).
    bool IsNumeric() const;

    // A whole double reads without decimals ("1000000123"), others in their
    // shortest form of up to 15 significant digits.
    std::string AsString() const;
    // Rounds a double to the nearest whole number; text that is no number and
    // values beyond the 64-bit range read 0.
    std::int64_t AsInteger() const;
    double AsFloat() const;
    // Numbers: not 0. Text: a number that is not 0, or a first letter T or Y.
    bool AsBoolean() const;

    // Same kind and same value (NULL equals NULL).
    bool operator==(const TVariant& other) const { return m_value == other.m_value; }

    const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&m_value); }
    const double* Float() const { return std::get_if<double>(&m_value); }
    const std::string* Text() const { return std::get_if<std::string>(&m_value); }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> m_value;
};

// Formats a double the way fields show numbers: whole values without decimals.
std::string FloatToStr(double value);
// Reads text as a number: optional blanks, sign, digits, point, digits and
// exponent, optional blanks. False when anything else is there.
bool TextToFloat(const std::string& text, double& value);
