#pragma once

#include "platform/widgets/TCloseUpCombo.h"

#include <functional>
#include <string>
#include <vector>

// A combo box of fixed items, each with a value kept beside it.
class TwCombo : public TCloseUpCombo {
    Q_OBJECT

public:
    explicit TwCombo(QWidget* parent = nullptr);

    void AddItem(const std::string& text, const std::string& value);
    void AddItem(const std::string& text) { AddItem(text, text); }
    // The values beside the items, in item order.
    const std::vector<std::string>& Values() const { return m_values; }

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    std::string Text() const { return currentText().toStdString(); }

    // The drop-down list closed (chosen or not).
    std::function<void(TwCombo* sender)> OnCloseUp;

protected:
    void closedUp() override;

private:
    std::vector<std::string> m_values;
};
