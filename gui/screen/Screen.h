#pragma once

namespace ordalo {

// Installs the program's own windows as the screen's hooks (ScreenHooks.h):
// the plain message dialog, the program's message box, the wait window, the
// application's message handling and cursors; and as the unzip component's
// own hooks (foundation/zip/ZipScreen.h) its progress window, boxes and input
// box, which stand over the application's main form. The program block calls it once, right after it has made the
// application; the hooks stay for the rest of the run.
void InstallScreen();

// Handles the pending window messages while the application lives. The
// windows call it directly; code without windows reaches it through
// screen::ProcessMessages, whose hook it is.
void ProcessWindowMessages();

} // namespace ordalo
