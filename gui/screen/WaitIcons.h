#pragma once

#include <QColor>
#include <QPixmap>

namespace ordalo {

// The wait window's blinking picture: a 32 x 32 circle of three arrows.
QPixmap WaitArrows(const QColor& colour);

} // namespace ordalo
