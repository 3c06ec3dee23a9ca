#pragma once

#include <string>

namespace ordalo {

// The plain modal message dialog: the application's title, the text and one
// OK button.
void ShowMessageDialog(const std::string& text);

// The application's error dialog: the application's title, an error sign,
// the error's text and one OK button.
void ShowErrorDialog(const std::string& text);

} // namespace ordalo
