#include "gui/screen/WaitWindow.h"

#include "foundation/Strings.h"
#include "gui/screen/TForm_wait.h"
#include "gui/screen/WaitProgressBar.h"
#include "platform/app/TApplication.h"

#include <QLabel>

namespace ordalo {

void ShowWait(const std::string& Msg, int Max, int Position)
{
    if (!Form_wait) {
        Form_wait = new TForm_wait();
        if (Application)
            Application->Adopt(Form_wait);
    }
    Form_wait->Progress->show();
    // The maximum first, so the position can reach the new maximum.
    Form_wait->Progress->SetMax(Max);
    Form_wait->resize(Form_wait->width(), 80);
    Form_wait->Progress->SetPosition(Position);
    const std::string message = Trim(Msg).empty() ? std::string("자료정리 중 입니다. 기다려 주십시오...") : Msg;
    Form_wait->label1->setText(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    Form_wait->show();
    Form_wait->repaint();
    Form_wait->raise();
    Form_wait->activateWindow();
}

void HideWait()
{
    if (!Form_wait)
        return;
    TForm_wait* window = Form_wait;
    Form_wait = nullptr;
    window->hide();
    delete window;
}

} // namespace ordalo
