// The pop-up browser window's components: one browser pane filling the
// window, and the timer that closes the window once its page has closed it.

#include "gui/web/WebUi.h"
#include "platform/app/OuterSize.h"
#include "platform/web/TWebBrowser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace ordalo::forms {

void BuildWeb(WebUi& ui, QWidget& window)
{
    window.setObjectName(QStringLiteral("frmWeb"));
    window.setWindowTitle(QStringLiteral("frmWeb"));
    // 716 x 485 with its frame, centred on the screen.
    SetOuterSize(window, QSize(716, 485));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->availableGeometry()));

    ui.webStart = new TWebBrowser(&window);
    ui.webStart->setObjectName(QStringLiteral("webStart"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui.webStart);

    ui.Timer1 = new QTimer(&window);
    ui.Timer1->setObjectName(QStringLiteral("Timer1"));
    ui.Timer1->setInterval(100);
    ui.Timer1->start();
}

} // namespace ordalo::forms
