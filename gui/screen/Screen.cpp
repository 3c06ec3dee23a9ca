/*
 * Connects the program's screen-independent hooks to Qt. InstallScreen fills the ScreenHooks and
 * ZipScreenHooks tables with the message box, wait window, message pump, cursor and dialog
 * functions, so code that knows only the hook tables shows its boxes here. Dialogs take the
 * application's main form as parent when there is one.
 */
#include "gui/screen/Screen.h"

#include "foundation/ScreenHooks.h"
#include "foundation/zip/ZipScreen.h"
#include "gui/screen/MessageBox.h"
#include "gui/screen/ProgressForm.h"
#include "gui/screen/WaitWindow.h"
#include "platform/app/DialogText.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace ordalo {
namespace {

QWidget* mainForm()
{
    // This is null before the application object exists, so dialogs opened then have no parent.
    return Application ? Application->MainForm() : nullptr;
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

ZipAnswer askBox(const std::string& caption, const std::string& text, ZipBox box)
{
    QMessageBox message(mainForm());
    message.setWindowTitle(qs(caption));
    SetDialogText(message, qs(text));
    switch (box) {
    case ZipBox::Information:
        message.setIcon(QMessageBox::Information);
        message.setStandardButtons(QMessageBox::Ok);
        break;
    case ZipBox::Stop:
        message.setIcon(QMessageBox::Critical);
        message.setStandardButtons(QMessageBox::Ok);
        break;
    case ZipBox::YesNo:
        message.setIcon(QMessageBox::Question);
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case ZipBox::YesNoCancel:
        message.setIcon(QMessageBox::Question);
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // No is the default, so Enter in the three-button box answers No.
        message.setDefaultButton(QMessageBox::No);
        break;
    }
    NameDialogButtons(message);
    WidenForCaption(message);
    switch (message.exec()) {
    case QMessageBox::Yes: return ZipAnswer::Yes;
    case QMessageBox::No: return ZipAnswer::No;
    case QMessageBox::Cancel: return ZipAnswer::Cancel;
    // Ok, and any other result, reads as No in a yes/no box and as Ok in the others.
    default: return box == ZipBox::YesNo ? ZipAnswer::No : ZipAnswer::Ok;
    }
}

// The prompt may name an archive's entry: plain text, inside the screen.
std::string askText(const std::string& caption, const std::string& prompt)
{
    QInputDialog dialog(mainForm());
    dialog.setWindowTitle(qs(caption));
    dialog.setLabelText(qs(prompt));
    // The label is switched to plain text, and the prompt is then fitted and set again. When no
    // label is found, the prompt stays as first set, unfitted.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        dialog.setLabelText(FitDialogText(qs(prompt), dialog));
    }
    dialog.setOkButtonText(StandardButtonName(QMessageBox::Ok));
    dialog.setCancelButtonText(StandardButtonName(QMessageBox::Cancel));
    WidenForCaption(dialog);
    // Cancelling or closing gives an empty string, the same as an accepted empty entry.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : std::string();
}

} // namespace

void InstallScreen()
{
    ScreenHooks& hooks = screenHooks();
    hooks.showMessage = ShowMessageDialog;
    // Errors are dropped while no application object exists.
    hooks.showError = [](const std::string& text) {
        if (Application)
            Application->ShowException(text);
    };
    hooks.msgBox = MsgBox;
    hooks.showWait = ShowWait;
    hooks.hideWait = HideWait;
    hooks.processMessages = ProcessWindowMessages;
    // Qt keeps a stack of override cursors: each busy call pushes one, and each non-busy call pops
    // one only when the stack is not empty.
    hooks.setBusyCursor = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    };
    // Pops every pushed cursor, however many busy calls have stacked up.
    hooks.restoreCursor = [] {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    };
    ZipScreenHooks& zip = zipScreenHooks();
    // Each call makes a new dialog, which the caller owns through the returned unique_ptr.
    zip.openZipProgress = [](TZip& owner) -> std::unique_ptr<TZipProgressWindow> {
        return std::make_unique<TProgressForm>(owner, mainForm());
    };
    zip.zipBox = askBox;
    zip.inputBox = askText;
}

void ProcessWindowMessages()
{
    if (Application)
        Application->ProcessMessages();
}

} // namespace ordalo
