#pragma once

namespace ordalo::test {

// Sets what a test program needs before its application object exists:
// the offscreen platform, and for the browser panes' engine software drawing
// and (as root) no sandbox. Values already set in the environment are kept.
void PrepareHeadlessEnvironment();

} // namespace ordalo::test
