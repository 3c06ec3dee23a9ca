#pragma once

#include <QColor>

namespace ordalo {

// A colour as the window designs give it: the class library's colour value,
// red in the lowest byte, then green, then blue. Only plain colours, not the
// system colours named by values from hexadecimal 80000000 up.
QColor ClassLibraryColor(int value);

} // namespace ordalo
