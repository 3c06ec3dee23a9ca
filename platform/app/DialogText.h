#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QFont;
class QWidget;

namespace ordalo {

// `text` as lines that fit a box: none wider than `maxWidth` pixels in
// `font`, at most `maxLines` of them (at least one). A line too wide is
// wrapped, at a blank where it has one; what is left over once the lines
// are used up is cut off and the cut marked by "…" at the end of the last
// line. The work grows with what is kept, not with the size of the text.
QString FitText(const QString& text, const QFont& font, int maxWidth, int maxLines);

// `text` fitted with FitText to what a dialog shows well inside the screen
// of `dialog`.
QString FitDialogText(const QString& text, const QWidget& dialog);

// Puts `text` into a message dialog as plain text, never read as markup (so
// nothing it names is ever loaded), fitted with FitDialogText so that the
// dialog stays inside its screen however long the text.
void SetDialogText(QMessageBox& box, const QString& text);

// The name a box's standard button shows, in the program's language:
// 확인, 예, 아니요 and 취소; empty for any other button.
QString StandardButtonName(QMessageBox::StandardButton button);

// Names the standard buttons of `box` with StandardButtonName.
void NameDialogButtons(QMessageBox& box);

// What a dialog needs across for its caption to show whole in the window
// system's title bar, beside the title bar's icon and buttons; never wider
// than the screen.
int CaptionWidth(const QString& caption, const QWidget& dialog);

// Makes `dialog` at least CaptionWidth of its window title wide. A message
// box sizes itself to its contents when shown: this sets what it keeps to.
void WidenForCaption(QDialog& dialog);

} // namespace ordalo
