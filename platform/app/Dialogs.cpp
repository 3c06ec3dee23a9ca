#include "platform/app/Dialogs.h"

#include "platform/app/DialogText.h"
#include "platform/app/TApplication.h"
#include "platform/app/TestBoxes.h"

#include <QMessageBox>

namespace ordalo {
namespace {

void showDialog(ShownBox::Kind kind, QMessageBox::Icon icon, const std::string& text)
{
    const std::string title = Application ? Application->Title() : std::string();
    if (const BoxAnswerer& answer = TestBoxAnswerer()) {
        ShownBox box;
        box.kind = kind;
        box.caption = title;
        box.text = text;
        box.buttons = {StandardButtonName(QMessageBox::Ok).toStdString()};
        answer(box);
        return;
    }
    QMessageBox dialog(icon, QString::fromStdString(title), QString(), QMessageBox::Ok);
    // Texts come from the mall and from errors that quote it: plain text.
    SetDialogText(dialog, QString::fromStdString(text));
    NameDialogButtons(dialog);
    WidenForCaption(dialog);
    dialog.exec();
}

} // namespace

void ShowMessageDialog(const std::string& text)
{
    showDialog(ShownBox::Kind::PlainMessage, QMessageBox::NoIcon, text);
}

void ShowErrorDialog(const std::string& text)
{
    showDialog(ShownBox::Kind::ErrorDialog, QMessageBox::Critical, text);
}

} // namespace ordalo
