/*
 * Takes red, green and blue from the value's three lowest bytes.
 */
#include "gui/login/ClassLibraryColor.h"

namespace ordalo {

QColor ClassLibraryColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace ordalo
