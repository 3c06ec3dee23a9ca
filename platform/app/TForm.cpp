#include "platform/app/TForm.h"

#include "platform/app/TApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// Counts a stage of a close while it runs, however it ends (an error of a
// handler travels on); a form freed meanwhile is left alone.
class CloseStage {
public:
    CloseStage(TForm& form, int& counter)
        : m_form(&form)
        , m_counter(counter)
    {
        ++m_counter;
    }
    ~CloseStage()
    {
        if (m_form)
            --m_counter;
    }
    CloseStage(const CloseStage&) = delete;
    CloseStage& operator=(const CloseStage&) = delete;

private:
    QPointer<TForm> m_form;
    int& m_counter;
};

} // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window)
{
}

TForm::~TForm()
{
    // A modal showing still on the stack must not exit a dead loop.
    if (m_modalLoop)
        m_modalLoop->exit();
}

void TForm::DoCreate()
{
    if (m_created)
        return;
    m_created = true;
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (OnDestroy)
        OnDestroy(this);
}

bool TForm::PreviewKey(int key, Qt::KeyboardModifiers shift)
{
    if (!KeyPreview || !OnKeyDown)
        return false;
    OnKeyDown(this, key, shift);
    return key == 0;
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->exit();
}

int TForm::ShowModal()
{
    QPointer<TForm> self(this);
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();

    QEventLoop loop;
    m_modalLoop = &loop;
    for (;;) {
        if (Application && Application->Terminated()) {
            m_modalResult = mrCancel;
            break;
        }
        if (m_modalResult != mrNone) {
            if (closeQuery()) {
                TCloseAction action = TCloseAction::caHide;
                if (OnClose)
                    OnClose(this, action);
                if (!self)
                    return mrCancel;
                if (action != TCloseAction::caNone)
                    break;
            }
            if (!self)
                return mrCancel;
            m_modalResult = mrNone;
            continue;
        }
        if (!isVisible()) {
            m_modalResult = mrCancel;
            break;
        }
        loop.exec(QEventLoop::DialogExec);
        if (!self)
            return mrCancel;
        // Besides a modal result, only a hide or the application's end leave
        // the loop: both end the showing as a cancel.
        if (m_modalResult == mrNone) {
            m_modalResult = mrCancel;
            break;
        }
    }
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

bool TForm::closeQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

bool TForm::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate)
        m_active = false;
    // Qt's own handling first: OnActivate may run a long start-up, modal
    // windows included, before it returns.
    const bool result = QWidget::event(event);
    if (type == QEvent::WindowActivate && !m_active) {
        m_active = true;
        if (OnActivate)
            OnActivate(this);
    }
    return result;
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's close requests come to the form's window first
    // (see eventFilter); installing again changes nothing.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    if (event->spontaneous())
        return;
    if (OnShow)
        OnShow(this);
    // The first activation follows the showing on every platform: where the
    // window system does not activate a new window by itself (offscreen,
    // some window managers) the form asks for it.
    QTimer::singleShot(0, this, &TForm::activateIfFront);
}

void TForm::activateIfFront()
{
    if (!isVisible() || isActiveWindow())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return;
    activateWindow();
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (m_modalLoop)
        m_modalLoop->exit();
    if (OnHide)
        OnHide(this);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize(this);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // With key preview the handler has seen this key already.
    if (!KeyPreview && OnKeyDown) {
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_modalLoop) {
        // The modal showing asks OnCloseQuery and runs OnClose itself.
        SetModalResult(mrCancel);
        return;
    }
    if (closeForm())
        event->accept();
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || m_closing == 0 || watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    // Qt takes a request that comes while the form's own close still runs
    // for one already done, and takes the window off the screen while the
    // form lives on unseen and its question stays open: the form answers it
    // here instead.
    event->ignore();
    QPointer<TForm> self(this);
    if (m_asking > 0 && closeForm() && self)
        hide();
    return true;
}

// OnCloseQuery, then OnClose, then what its action says; true when the form
// goes (hidden, freed, or the program ends with it).
bool TForm::closeForm()
{
    QPointer<TForm> self(this);
    const CloseStage closing(*this, m_closing);
    const int closedBefore = m_closed;
    bool canClose = false;
    {
        const CloseStage asking(*this, m_asking);
        canClose = closeQuery();
    }
    if (!self)
        return false;
    // A request that came while it asked has closed the form already.
    if (m_closed != closedBefore)
        return true;
    if (!canClose)
        return false;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (!self || action == TCloseAction::caNone)
        return false;
    const bool mainForm = Application && Application->MainForm() == this;
    if (action == TCloseAction::caMinimize && !mainForm) {
        showMinimized();
        return false;
    }
    ++m_closed;
    if (mainForm)
        Application->Terminate();
    else if (action == TCloseAction::caFree) {
        DoDestroy();
        deleteLater();
    }
    return true;
}
