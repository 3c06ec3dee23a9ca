#include "platform/widgets/TwLabel.h"

TwLabel::TwLabel(QWidget* parent)
    : QLabel(parent)
{
}
