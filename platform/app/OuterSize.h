#pragma once

#include <QSize>

class QWidget;

namespace ordalo {

// Gives the top-level `window` the outer size `outer`, its frame included.
// The window system frames a window only once it is shown, so the window
// starts at `outer` and its inside shrinks by the frame as soon as the frame
// is known; later changes of size are the user's.
void SetOuterSize(QWidget& window, QSize outer);

} // namespace ordalo
