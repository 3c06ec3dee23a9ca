#include "platform/app/TApplication.h"

#include "platform/app/Dialogs.h"
#include "platform/app/KoreanFonts.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <exception>

TApplication* Application = nullptr;

namespace {

// Shown for an error that carries no text of its own.
const char* const kUnknownError = "알 수 없는 오류가 발생했습니다.";

// Windows that take part in activation: not menus, drop-downs or tips.
bool isActivatableWindow(const QObject* object)
{
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return false;
    default: return true;
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
    m_title = QFileInfo(applicationFilePath()).completeBaseName().toStdString();
    // Only closing the main form ends the program, not closing whichever
    // window happens to be the last one shown.
    setQuitOnLastWindowClosed(false);
    ordalo::InstallKoreanFontSubstitutes();
}

TApplication::~TApplication()
{
    // Owned objects go last made first, while the application still runs;
    // an error in a form's OnDestroy is shown like any other.
    while (!m_owned.empty()) {
        const auto destroyer = std::move(m_owned.back());
        m_owned.pop_back();
        Guard(destroyer);
    }
    Application = nullptr;
}

void TApplication::Terminate()
{
    m_terminated = true;
    // Ends the main loop and every modal loop open now; a loop entered
    // later ends at once.
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Adopt(QObject* object)
{
    QPointer<QObject> guarded(object);
    own([guarded] { delete guarded.data(); });
}

void TApplication::Run()
{
    if (m_terminated)
        return;
    if (m_mainForm)
        m_mainForm->show();
    exec();
}

bool TApplication::Guard(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException(kUnknownError);
    }
    return false;
}

void TApplication::ShowException(const std::string& text)
{
    ordalo::ShowErrorDialog(text);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The one place where an error that a handler did not catch ends: it
    // ends that handler and is shown; it never crosses the event loop.
    try {
        if (event->type() == QEvent::KeyPress && previewKey(receiver, event))
            return true;
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide && isActivatableWindow(receiver))
            scheduleReactivation();
        if ((type == QEvent::Show || type == QEvent::WindowActivate) && isActivatableWindow(receiver)) {
            // The handler may free the window: look at it through a guard.
            QPointer<QWidget> window(static_cast<QWidget*>(receiver));
            const bool result = QApplication::notify(receiver, event);
            if (window)
                noteFrontWindow(window);
            return result;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException(kUnknownError);
    }
    return false;
}

bool TApplication::previewKey(QObject* receiver, QEvent* event)
{
    if (!receiver->isWidgetType())
        return false;
    auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(receiver)->window());
    if (!form)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return form->PreviewKey(key->key(), key->modifiers());
}

void TApplication::noteFrontWindow(QWidget* window)
{
    std::erase_if(m_frontWindows, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    m_frontWindows.insert(m_frontWindows.begin(), window);
}

void TApplication::scheduleReactivation()
{
    if (m_reactivationPending)
        return;
    m_reactivationPending = true;
    QTimer::singleShot(0, this, &TApplication::reactivateAfterHide);
}

void TApplication::reactivateAfterHide()
{
    // When the window the user was in hides (a modal box closes, the wait
    // window goes) and the window system names no other, the window in
    // front of the rest is activated, so its OnActivate runs as it would
    // where the system does this itself.
    m_reactivationPending = false;
    const QWidget* active = activeWindow();
    if (active && active->isVisible())
        return;
    QWidget* next = activeModalWidget();
    if (!next || !next->isVisible()) {
        next = nullptr;
        for (const QPointer<QWidget>& window : m_frontWindows)
            if (window && window->isVisible() && !window->isMinimized()) {
                next = window;
                break;
            }
    }
    if (next)
        next->activateWindow();
}
