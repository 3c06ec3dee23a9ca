#include "platform/widgets/TwLabel.h"

TwLabel::TwLabel(QWidget* parent)
    : QLabel(parent)
{
    // Captions are often the mall's texts: never read as markup, so that
    // nothing a caption names is ever loaded.
    setTextFormat(Qt::PlainText);
}
