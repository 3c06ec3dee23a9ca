#pragma once

#include <QComboBox>
#include <QPointer>

// A combo box that tells when its drop-down list closes, every time, whether
// or not the choice changed (Qt has no such event). The close-up comes from
// the event loop right after the list has closed, so a choice made in the
// list is in by then.
class TCloseUpCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TCloseUpCombo(QWidget* parent = nullptr);
    void showPopup() override;

protected:
    virtual void closedUp() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_popup;
};
