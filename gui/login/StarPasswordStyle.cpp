/*
 * Answers '*' for the password sign and 0 for the mask delay, so no typed character shows even
 * briefly; every other hint goes to the base style.
 */
#include "gui/login/StarPasswordStyle.h"

namespace ordalo {

int StarPasswordStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter: return '*';
    case SH_LineEdit_PasswordMaskDelay: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace ordalo
