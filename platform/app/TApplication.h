#pragma once

#include "platform/app/TForm.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The application object: the one QApplication of the run, its title, the
// main-form notion, Terminate, and the one place where an error that a
// handler did not catch is caught and shown. There is exactly one, made by
// the program block (tests make one in their main); `Application` points at
// it while it lives.
//
// Windows rely on it for two things a plain QApplication does not do:
// key preview (a form's OnKeyDown sees keys before the focused control) and
// re-activating the window the user was in when a window above it hides (a
// modal box closing), on every platform, offscreen included.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application title; the executable's base name until it is set.
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Asks the program to end: the main loop ends when control returns to
    // it, open modal loops end at once as a cancel, and a modal loop
    // entered afterwards ends at once as a cancel. The calling handler runs
    // on to its end.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // Handles every pending event, then returns.
    void ProcessMessages();

    // Creates an object owned by the application (freed, last made first,
    // when the application goes), stores it in `reference` and, for a form,
    // runs its OnCreate. The first form made this way is the main form:
    // Run shows it and closing it ends the program. `reference` is a
    // program-wide variable: the application clears it when it frees the
    // object.
    template <class T>
    void CreateForm(T*& reference);
    // Takes ownership of an object made elsewhere (freed with the others,
    // unless something else frees it first).
    void Adopt(QObject* object);

    TForm* MainForm() const { return m_mainForm; }

    // Shows the main form and runs the main loop until Terminate (at once
    // when Terminate came first).
    void Run();

    // Runs `work`; an error it throws is shown in the error dialog instead
    // of travelling on. False when it threw. For code that runs outside
    // event delivery (notify covers everything delivered by the loop).
    bool Guard(const std::function<void()>& work);

    // Shows the error dialog for an error no handler caught.
    void ShowException(const std::string& text);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void own(std::function<void()> destroyer) { m_owned.push_back(std::move(destroyer)); }
    bool previewKey(QObject* receiver, QEvent* event);
    void noteFrontWindow(QWidget* window);
    void scheduleReactivation();
    void reactivateAfterHide();

    std::string m_title;
    bool m_terminated = false;
    QPointer<TForm> m_mainForm;
    std::vector<std::function<void()>> m_owned;
    // Visible windows, the one shown or activated last first.
    std::vector<QPointer<QWidget>> m_frontWindows;
    bool m_reactivationPending = false;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference)
{
    reference = new T();
    if constexpr (std::is_base_of_v<QObject, T>) {
        QPointer<T> guarded(reference);
        own([guarded, &reference] {
            if (!guarded)
                return;
            std::unique_ptr<T> object(guarded.data());
            if (reference == object.get())
                reference = nullptr;
            if constexpr (std::is_base_of_v<TForm, T>)
                object->DoDestroy();
        });
    } else {
        T* object = reference;
        own([object, &reference] {
            if (reference == object)
                reference = nullptr;
            delete object;
        });
    }
    if constexpr (std::is_base_of_v<TForm, T>) {
        if (!m_mainForm)
            m_mainForm = reference;
        reference->DoCreate();
    }
}
