#pragma once

#include <functional>

class QKeyEvent;

// The key code that key handlers compare with: 13 Enter, 27 Esc, 9 Tab,
// 8 Backspace, 46 Delete, 37-40 the arrows, 112-123 F1-F12, 188-190 comma,
// minus and point, letters as their capitals and digits as themselves; 0 for
// keys without one (no handler hears those).
int VirtualKeyOf(const QKeyEvent& event);

// The key codes of Enter and Esc.
inline constexpr int kVkReturn = 13;
inline constexpr int kEsc = 27;

// Hands a key event to a key handler as its key code: true when the handler
// took the key (set the code to 0). Keys without a code are not handed over.
bool HandKeyTo(const QKeyEvent& event, const std::function<void(int& key)>& handler);
