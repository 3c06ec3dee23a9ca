#include "platform/app/DialogText.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace ordalo {
namespace {

const QString kEllipsis = QStringLiteral("…");

// The dialog's own width limit: half the screen, at most 500 pixels. Lines
// no wider than that less the room of the dialog's picture and margins are
// shown as they are, never wrapped again by the dialog.
constexpr int kDialogWidth = 500;
constexpr int kDialogChrome = 120;
constexpr int kMostLines = 40;

// What a title bar takes beside its caption: the window's icon, the buttons
// to minimise, maximise and close, and the gaps between them, as the common
// desktops draw them.
constexpr int kTitleBarChrome = 140;

QString withoutTrailingBlanks(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    line.truncate(end);
    return line;
}

// The first lines of a paragraph that is not empty, up to `room` (at least
// one) of them; `more` tells whether the paragraph goes on past them.
QStringList wrapParagraph(const QString& paragraph, const QFont& font, int maxWidth, int room, bool& more)
{
    QStringList lines;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int end = 0;
    while (lines.size() < room) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(maxWidth);
        lines.append(withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())));
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    more = end < paragraph.size();
    return lines;
}

} // namespace

QString FitText(const QString& text, const QFont& font, int maxWidth, int maxLines)
{
    maxWidth = std::max(maxWidth, 1);
    maxLines = std::max(maxLines, 1);
    // No glyph is narrower than a pixel, so more characters than the lines
    // could hold side by side can never all be shown: the rest is not even
    // looked at.
    const qsizetype reach = static_cast<qsizetype>(maxLines) * (maxWidth + 1);
    bool cut = text.size() > reach;
    QString kept = text.left(reach);
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    kept.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QStringList lines;
    const QStringList paragraphs = kept.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (lines.size() == maxLines) {
            cut = true;
            break;
        }
        bool more = false;
        const QString& paragraph = paragraphs.at(i);
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        lines.append(wrapParagraph(paragraph, font, maxWidth, maxLines - static_cast<int>(lines.size()), more));
        if (more) {
            cut = true;
            break;
        }
    }
    if (cut) {
        const QFontMetrics metrics(font);
        QString& last = lines.back();
        last = metrics.elidedText(last, Qt::ElideRight, maxWidth - metrics.horizontalAdvance(kEllipsis));
        if (!last.endsWith(kEllipsis))
            last += kEllipsis;
    }
    return lines.join(QLatin1Char('\n'));
}

QString FitDialogText(const QString& text, const QWidget& dialog)
{
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int width = std::min(area.width() / 2, kDialogWidth) - kDialogChrome;
    const int lines =
        std::min(kMostLines, (area.height() - 2 * kDialogChrome) / QFontMetrics(dialog.font()).lineSpacing());
    return FitText(text, dialog.font(), width, lines);
}

void SetDialogText(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(FitDialogText(text, box));
}

QString StandardButtonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("확인");
    case QMessageBox::Yes: return QStringLiteral("예");
    case QMessageBox::No: return QStringLiteral("아니요");
    case QMessageBox::Cancel: return QStringLiteral("취소");
    default: return {};
    }
}

void NameDialogButtons(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons()) {
        const QString name = StandardButtonName(box.standardButton(button));
        if (!name.isEmpty())
            button->setText(name);
    }
}

int CaptionWidth(const QString& caption, const QWidget& dialog)
{
    // Title bars draw their caption in a bold face of the desktop's font.
    QFont font = dialog.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(caption) + kTitleBarChrome;
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    return screen ? std::min(width, screen->availableGeometry().width()) : width;
}

void WidenForCaption(QDialog& dialog)
{
    const int width = CaptionWidth(dialog.windowTitle(), dialog);
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
        return;
    }
    // A message box fixes its size to what its layout needs as it shows:
    // its button row, which spans the box, carries the width.
    auto* buttons = box->findChild<QDialogButtonBox*>();
    if (!buttons || !box->layout())
        return;
    const QMargins margins = box->layout()->contentsMargins();
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}

} // namespace ordalo
