#pragma once

#include <string>

namespace ordalo {

// The plain modal message dialog: the application's title, the text and one
// 확인 button. The text is shown as plain text and kept inside the screen
// (wrapped, and cut with "…" where it is longer still), and the title whole,
// in both dialogs.
void ShowMessageDialog(const std::string& text);

// The application's error dialog: the application's title, an error sign,
// the error's text and one 확인 button.
void ShowErrorDialog(const std::string& text);

} // namespace ordalo
