// The pop-up browser window's components: one browser pane filling the
// window, and the timer that closes the window once its page has closed it.

#include "ordering/window/Unit_Web.h"

#include "platform/web/TWebBrowser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

void TfrmWeb::CreateComponents()
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowTitle(QStringLiteral("frmWeb"));
    resize(716, 485);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    webStart = new TWebBrowser(this);
    webStart->setObjectName(QStringLiteral("webStart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webStart);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->start();
}
