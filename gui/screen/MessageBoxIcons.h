#pragma once

#include <QPixmap>

namespace ordalo {

// The message box's six 32 x 32 pictures: 1 green question mark, 2 red stop
// sign, 3 warning triangle, 4 olive exclamation mark, 5 blue information
// sign, 6 (any other icon number) a key.
QPixmap MessageBoxPicture(int number);

} // namespace ordalo
