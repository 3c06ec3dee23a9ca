/*
 * Keeps each item's value in m_values at the item's index, and passes close-ups on to OnCloseUp.
 */
#include "platform/widgets/TwCombo.h"

TwCombo::TwCombo(QWidget* parent)
    : TCloseUpCombo(parent)
{
}

void TwCombo::AddItem(const std::string& text, const std::string& value)
{
    addItem(QString::fromStdString(text));
    m_values.push_back(value);
}

void TwCombo::closedUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}
