/*
 * Right-aligned label whose text is rebuilt through FormatFloat whenever the value or the display
 * format changes.
 */
#include "platform/widgets/TwNumLabel.h"

#include "platform/db/FormatFloat.h"

TwNumLabel::TwNumLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sets the text for the initial value and format before any setter runs.
    showValue();
}

void TwNumLabel::SetValue(double value)
{
    m_value = value;
    showValue();
}

void TwNumLabel::SetDisplayFormat(const std::string& format)
{
    m_displayFormat = format;
    showValue();
}

void TwNumLabel::showValue()
{
    setText(QString::fromStdString(FormatFloat(m_displayFormat, m_value)));
}
