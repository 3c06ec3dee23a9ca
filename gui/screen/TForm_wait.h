#pragma once

#include "platform/app/TForm.h"

class QFrame;
class QLabel;
class QTimer;
class WaitProgressBar;

// The borderless wait window: a message, a progress bar and a blinking
// picture. Callers use ShowWait and HideWait (WaitWindow.h), not the window.
class TForm_wait : public TForm {
    Q_OBJECT

public:
    TForm_wait();

    QFrame* Panel1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* Image1 = nullptr; // red arrows
    QLabel* Image2 = nullptr; // green arrows
    WaitProgressBar* Progress = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormHide(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Timer1Timer();
};

// The wait window; null when none exists.
extern TForm_wait* Form_wait;
