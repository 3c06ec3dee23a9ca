#pragma once

#include <QWidget>

#include <functional>

class QEventLoop;

// What a form does after a close that its OnCloseQuery let through.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Modal results: 0 while a modal form is open, set to end it.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// A top-level window with the class library's form events. Handlers are
// plain functions set by the window that derives from it; an unset event
// does nothing. Every event runs on the user-interface thread.
//
// Order of events: OnCreate once (TApplication::CreateForm runs it after the
// constructor), then at each showing OnShow, then OnActivate; OnActivate at
// every activation of the window, including the one when a modal box above
// it closes (delivered on every platform, offscreen included); OnResize at
// every size change; OnCloseQuery then OnClose at each close; OnDestroy once
// when the application frees the form.
//
// A close asked for while OnCloseQuery is still running (its question box
// open, whose modal loop delivers the window system's requests) is a close
// of its own: OnCloseQuery is asked again (a box already open answers 0 at
// once) and, let through, the form closes then; the close that was asking
// first then ends without running OnClose again. One asked for while OnClose
// runs is dropped: the close is under way.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    std::function<void(QObject* Sender)> OnCreate;
    std::function<void(QObject* Sender)> OnShow;
    std::function<void(QObject* Sender)> OnHide;
    std::function<void(QObject* Sender)> OnActivate;
    std::function<void(QObject* Sender)> OnResize;
    // Key is a Qt::Key; set it to 0 to swallow the key.
    std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // Set CanClose to false to refuse the close.
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
    // Action starts as caHide; caNone keeps the form open.
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;
    std::function<void(QObject* Sender)> OnDestroy;

    // With key preview, OnKeyDown sees every key pressed in the form before
    // the control that has the focus (which gets no key set to 0).
    bool KeyPreview = false;

    // Shows the form modally and returns its modal result once one is set
    // and OnCloseQuery lets it close (a close asks for mrCancel; a refused
    // close sets the result back to mrNone and the showing goes on). When
    // the application is terminated before or during the showing, or the
    // form is hidden, it ends at once with mrCancel.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    // True from the form's activation to its deactivation.
    bool Active() const { return m_active; }

    // Run OnCreate / OnDestroy, each once in the form's life: the
    // application calls them (TApplication::CreateForm); a form made without
    // it calls DoCreate at the end of its constructor.
    void DoCreate();
    void DoDestroy();

    // Key preview, called by the application before the key reaches the
    // focused control; true when the handler swallowed the key.
    bool PreviewKey(int key, Qt::KeyboardModifiers shift);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closeQuery();
    bool closeForm();
    void activateIfFront();

    bool m_active = false;
    bool m_created = false;
    bool m_destroyed = false;
    // Closes running now (nested ones included), those of them still in
    // OnCloseQuery, and the closes that went through in the form's life.
    int m_closing = 0;
    int m_asking = 0;
    int m_closed = 0;
    int m_modalResult = mrNone;
    QEventLoop* m_modalLoop = nullptr;
};
