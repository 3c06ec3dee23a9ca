#pragma once

#include <string>

namespace ordalo {

// The program's message box: shows Text (lines separated by "|" or a
// carriage return, inline colour codes below 20) under Caption (a leading
// "~" and a digit pick a colour scheme) with the picture Icon (1 to 5, any
// other a key) and the "|"-separated Buttons (a blank list gives "확 인"),
// modally, and returns the 1-based number of the button pressed.
// Returns 0 when the application ends while the box is open, and at once,
// leaving the open box as it is, when called while another box is open.
// Throws std::invalid_argument, showing nothing, for a "~" caption whose
// second character is not a digit.
int MsgBox(const std::string& Caption, const std::string& Text, const std::string& Buttons, int Icon);

} // namespace ordalo
