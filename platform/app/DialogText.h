#pragma once

#include <QString>

class QFont;
class QMessageBox;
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

} // namespace ordalo
