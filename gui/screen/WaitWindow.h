#pragma once

#include <string>

namespace ordalo {

// Shows the wait window (making one when none exists) with Msg, or
// "자료정리 중 입니다. 기다려 주십시오..." when Msg is blank, and the progress
// bar at Position of Max; updates it in place when it is shown already.
void ShowWait(const std::string& Msg, int Max, int Position);

// Hides and frees the wait window; nothing when there is none.
void HideWait();

} // namespace ordalo
