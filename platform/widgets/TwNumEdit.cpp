/*
 * Right-aligned numeric edit that reads its text as a double through TVariant.
 */
#include "platform/widgets/TwNumEdit.h"

#include "platform/db/TVariant.h"

#include <QRegularExpressionValidator>

TwNumEdit::TwNumEdit(QWidget* parent)
    : TwEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every part of the pattern may be empty, so "", "-" and "." can still be typed.
    setValidator(new QRegularExpressionValidator(QRegularExpression(R"([-+]?\d*\.?\d*)"), this));
}

double TwNumEdit::Value() const
{
    return TVariant(Text()).AsFloat();
}
