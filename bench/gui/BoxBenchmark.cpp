// The boxes that show outside text, with messages of growing size.
//
//   QT_QPA_PLATFORM=offscreen bench_boxes
//
// Shows the plain message dialog and the program's message box with one
// message of 2 KB, 20 KB, 200 KB and 2 MB each (Hangul words with blanks,
// and one unbroken run of letters), closes each as soon as it is shown, and
// prints one line per message: the time from the call to the box on the
// screen, the box's size and the process's resident memory afterwards.
// The time should grow no faster than the message, and the size stay
// inside the screen.
#include "gui/screen/MessageBox.h"
#include "gui/screen/TFrmUserMsg.h"
#include "platform/app/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::size_t residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

std::string message(std::size_t bytes, bool words)
{
    std::string text;
    while (text.size() < bytes)
        text += words ? "재고가 부족합니다 " : "wwwwwwwwwwwwwwww";
    return text;
}

// Runs `show`, which opens a box modally, closes the box as soon as it is
// shown, and prints how long it took to come and its size.
void measure(const char* kind, const std::string& what, const std::function<void()>& show)
{
    const Clock::time_point start = Clock::now();
    double shownAfter = 0;
    QSize size;
    QTimer::singleShot(0, [&] {
        shownAfter = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (FrmUserMsg) {
            size = FrmUserMsg->frameGeometry().size();
            FrmUserMsg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        } else if (auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            size = dialog->frameGeometry().size();
            dialog->done(QMessageBox::Ok);
        }
    });
    show();
    std::printf("%-12s %-24s %9.1f ms  %5d x %-5d  %5zu MB\n", kind, what.c_str(), shownAfter, size.width(),
                size.height(), residentMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %d x %d\n", screen.width(), screen.height());
    for (const bool words : {true, false}) {
        for (const std::size_t bytes : {2u << 10, 20u << 10, 200u << 10, 2u << 20}) {
            const std::string text = message(bytes, words);
            const std::string what = std::to_string(bytes >> 10) + (words ? " KB of words" : " KB unbroken");
            measure("dialog", what, [&] { ordalo::ShowMessageDialog(text); });
            measure("message box", what, [&] { ordalo::MsgBox("주문에러", text, "확인", 2); });
        }
    }
    return 0;
}
