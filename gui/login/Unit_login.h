#pragma once

#include "gui/login/LoginUi.h"
#include "platform/app/TForm.h"
#include "platform/system/TINetDetector.h"

#include <functional>
#include <string>

// What the login window needs of the main window. The program block sets it
// right after making the login window, before the main window shows it.
struct LoginHost {
    // Signs in to the mall: 0 signed in, 1 refused (UserChk.Result_Msg holds
    // the mall's message), 9 no usable reply (Result_Msg says so).
    std::function<int(const std::string& id, const std::string& pwd)> WebLogin;
    // Asks the main window to close; it puts its exit question first.
    std::function<void()> CloseMainWindow;
};

// The login window: restores the remembered user ID, refuses to try while
// the computer is offline, checks and counts the presses of its login
// button, remembers the ID and hands the sign-in to the main window. Made
// once at start (after the main window) and shown modally by the main
// window's first activation, which then reads UserChk.LoginOK.
//
// The password is never stored, logged or shown; only the trimmed text goes
// to Host.WebLogin.
//
// Its components (LoginUi) are laid out beside it (Unit_login_layout.cpp); the window binds
// their events in its constructor.
class TfrmLogin : public TForm, public LoginUi {
    Q_OBJECT

public:
    // `onlineCheck` is the test the online detector polls.
    explicit TfrmLogin(TINetDetector::Check onlineCheck = ordalo::ComputerIsOnline);

    LoginHost Host;

    // Presses of the login button that got past the online test, over the
    // whole run; never reset.
    int Attempts = 0;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    // The login button.
    void Button1Click(QObject* Sender);
    // The exit button.
    void Button2Click(QObject* Sender);
    // Sign-up (spJoin) and remote support (spRemote).
    void spJoinClick(QObject* Sender);
    // Keys in EditID and EditPwd; Key is 13 for Enter, 27 for Esc.
    void EditIDKeyPress(QObject* Sender, int& Key);

    // What a press of the login button is told: the computer is offline, the
    // presses are used up (the program ends), the ID or the password is empty.
    static constexpr const char* kOfflineMessage = "온라인이 아닙니다.";
    static constexpr const char* kLastPressMessage = "비정상 입력으로 종료합니다";
    static constexpr const char* kNoIdMessage = "사용자 ID를 입력하시오!";
    static constexpr const char* kNoPasswordMessage = "비밀번호를 입력하시오!";
    // Why the picture is not shown, after its path in quotes.
    static constexpr const char* kNoPictureError = "파일을 열 수 없습니다. 파일이 없습니다.";
    static constexpr const char* kUnreadablePictureError = "파일을 열 수 없습니다. 그림으로 읽을 수 없습니다.";
};

extern TfrmLogin* frmLogin;
