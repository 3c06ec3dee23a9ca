#pragma once

#include <string>

// Formats a number with a display format such as "#,##0" or "#,##0.00":
// '0' is a digit always shown, '#' a digit shown when it counts, ',' in the
// whole part asks for thousands separators, '.' starts the decimals; text
// before and after the digit pattern is copied as it stands.
std::string FormatFloat(const std::string& format, double value);
