#pragma once

#include "platform/system/TINetDetector.h"

class QCheckBox;
class QLabel;
class QToolButton;
class QWidget;
class TwEdit;
class TwLabel;

// The login window's components under their names, and nothing else: the
// layout (BuildLogin) fills them and knows no window; the login window
// carries them and binds their events.
struct LoginUi {
    TwLabel* wLabel2 = nullptr;
    TwEdit* EditID = nullptr;
    TwLabel* wLabel3 = nullptr;
    TwEdit* EditPwd = nullptr;
    QCheckBox* cbID = nullptr;
    QToolButton* spLogin = nullptr;
    QToolButton* spEnd = nullptr;
    QToolButton* spJoin = nullptr;
    QToolButton* spRemote = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    TINetDetector* IsOnline = nullptr;
};

namespace ordalo::forms {

// Makes and places the components of `ui` on `window`, and gives the
// window its title, size, font and colour; `onlineCheck` is the test the
// online detector polls.
void BuildLogin(LoginUi& ui, QWidget& window, TINetDetector::Check onlineCheck);

} // namespace ordalo::forms
