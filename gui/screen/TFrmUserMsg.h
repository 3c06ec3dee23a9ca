#pragma once

#include "platform/app/TForm.h"

#include <array>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

// The program's message box window: caption, up to five lines of coloured
// text, a picture and up to five buttons. Made and freed for each message by
// MsgBox (MessageBox.h), which is how the rest of the program reaches it.
class TFrmUserMsg : public TForm {
    Q_OBJECT

public:
    TFrmUserMsg();

    // What the next showing shows; the caption without its scheme prefix.
    void SetMessage(int colorScheme, const std::string& caption, const std::string& text, const std::string& buttons,
                    int icon);
    // Number of the button pressed; 0 while none has been.
    int MsgResult() const { return m_msgResult; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void ButtonClick(QPushButton* button);
    void ButtonEnter(QPushButton* button);
    void DrawLine();
    void setBackground(int colorScheme);

    std::array<QLabel*, 6> Images{}; // Image1 .. Image6
    QWidget* Panel1 = nullptr;

    int ButtonCount = 1;
    int LineCount = 1;
    int CurLine = 1;
    std::array<QPushButton*, 5> Buttons{}; // BitBtn1 .. BitBtn5
    std::array<QLabel*, 5> LineImages{};   // img1 .. img5
    std::array<std::string, 5> Lines;
    int ColorScheme = 0;
    std::string MsgCaption;
    std::string MsgText;
    std::string MsgButtons;
    int MsgIcon = 0;
    int m_msgResult = 0;
    int m_cancelButton = 0;
};

// The box of the call in progress; null when none is open.
extern TFrmUserMsg* FrmUserMsg;
