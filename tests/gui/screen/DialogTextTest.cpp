// The plain dialogs and the password prompt show outside text as plain text,
// inside the screen.

#include "foundation/ScreenHooks.h"
#include "foundation/zip/ZipScreen.h"
#include "platform/app/DialogText.h"
#include "platform/app/Dialogs.h"
#include "support/HostileText.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ordalo::test {
namespace {

// Tests how dialog text is fitted and shown. The first test calls FitText directly with a 12-pixel
// NanumGothic font and a 200-pixel width. It counts the lines returned, measures each one, and
// checks the ellipsis on the last. The second test opens each plain dialog and the password prompt
// for real through inspectDialog, whose timer callback runs inside the modal loop, looks at the
// dialog and its label, and then rejects it. It also checks a watched pipe and the resident memory
// across all the runs.
const QString kEllipsis = QStringLiteral("…");

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Runs `show` (which opens a dialog modally) and, inside its loop, `look` at
// the dialog and its text label before closing it.
void inspectDialog(const std::function<void()>& show, const std::function<void(QDialog&, QLabel&)>& look)
{
    bool looked = false;
    QObject scope;
    // The zero-delay timer fires only after show() below has entered its modal loop. Because the
    // timer is tied to scope, its callback is dropped if this function returns first.
    QTimer::singleShot(0, &scope, [&] {
        if (!WaitUntil([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); })) {
            ADD_FAILURE() << "no dialog came";
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Laid out and painted.
        const bool shown = QTest::qWaitForWindowExposed(dialog, kPatience) && WaitForPostedEvents();
        // qt_msgbox_label is the name QMessageBox gives its text label; dialogs without it fall
        // back to their first QLabel.
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            label = dialog->findChild<QLabel*>();
        if (shown && label) {
            look(*dialog, *label);
            looked = true;
        }
        // Rejected whether or not look ran, so show() returns even when the label was missing.
        dialog->reject();
    });
    show();
    EXPECT_TRUE(looked);
}

TEST(DialogText, FitsLinesIntoWidthAndCount)
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int width = 200;
    const struct {
        const char* name;
        QString text;
        int lines;
        int expectedLines; // at most, for texts that wrap
        // True when the last line must end in the ellipsis, meaning some text was dropped.
        bool cut;
    } cases[] = {
        {"a short text", QStringLiteral("아이디 또는 비밀번호를 확인하십시오"), 5, 1, false},
        {"lines of their own", QStringLiteral("첫 줄\r\n둘째 줄\r셋째 줄\n\n다섯째 줄"), 5, 5, false},
        {"one word far too long", repeated(QStringLiteral("가"), 2000), 3, 3, true},
        {"words far too many", repeated(QStringLiteral("재고 부족 "), 5000), 4, 4, true},
        {"lines far too many", repeated(QStringLiteral("줄\n"), 100000), 6, 6, true},
        {"two megabytes without a break", repeated(QStringLiteral("x"), 2 * 1024 * 1024), 10, 10, true},
        {"markup stays text", QStringLiteral("<img src=\"/dev/zero\">"), 2, 1, false},
        {"room for one line", QStringLiteral("둘\n줄"), 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FitText joins its lines with '\n'; splitting them again lets each one be measured
        // against the width.
        const QStringList lines = FitText(c.text, font, width, c.lines).split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), c.expectedLines);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_EQ(lines.back().endsWith(kEllipsis), c.cut);
        // Text that was not cut must come back whole, with CRLF and lone CR turned into LF, so the
        // second case returns five LF-separated lines, the empty fourth included.
        if (!c.cut) {
            QString unwrapped = c.text;
            unwrapped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(QLatin1Char('\r'), QLatin1Char('\n'));
            EXPECT_EQ(lines.join(QLatin1Char('\n')), unwrapped);
        }
    }
    // A wrapped line breaks at a blank, and nothing is lost before the cut.
    const QString words = repeated(QStringLiteral("재고 부족 "), 5000);
    const QStringList lines = FitText(words, font, width, 4).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    // The first three lines, rejoined with single blanks and followed by one more, must be the
    // start of the input, so each break replaced exactly one blank and no word was dropped or
    // split.
    EXPECT_TRUE(words.startsWith(QStringList(lines.mid(0, 3)).join(QLatin1Char(' ')) + QLatin1Char(' ')));
}

// Every plain dialog, whatever its text, shows it as text and stays inside
// the screen; a picture the text names is never loaded.
TEST(DialogText, HostileTextsShowAsTextInsideTheScreen)
{
    FifoWatch fifo;
    // These texts name the watched pipe as a picture; fifo.opened() is checked after every dialog.
    std::vector<HostileText> texts = PictureTexts(fifo);
    texts.push_back({"two megabytes in one line", std::string(2 * 1024 * 1024, 'w')});
    texts.push_back({"two megabytes of words", [] {
                         std::string text;
                         while (text.size() < 2 * 1024 * 1024)
                             text += "쇼핑몰 점검 중입니다 ";
                         return text;
                     }()});
    texts.push_back({"a hundred thousand lines", [] {
                         std::string text;
                         for (int i = 0; i < 100000; ++i)
                             text += "줄\r\n";
                         return text;
                     }()});
    const struct {
        const char* name;
        std::function<void(const std::string&)> show;
    } dialogs[] = {
        {"message dialog", [](const std::string& text) { ShowMessageDialog(text); }},
        {"error dialog", [](const std::string& text) { ShowErrorDialog(text); }},
        {"unzip question", [](const std::string& text) { screen::ZipMessageBox("OrdaloPro", text, ZipBox::YesNo); }},
        {"password prompt", [](const std::string& text) { screen::InputBox("OrdaloPro", text); }},
    };
    // Taken before the first dialog; after all four dialogs have shown every text, the process may
    // have grown by less than 200 MiB.
    const std::size_t residentBefore = ResidentBytes();
    for (const auto& dialog : dialogs) {
        for (const HostileText& hostile : texts) {
            SCOPED_TRACE(std::string(dialog.name) + ": " + hostile.name);
            const auto look = [&](QDialog& box, QLabel& label) {
                const QRect screen = box.screen()->availableGeometry();
                EXPECT_LE(box.frameGeometry().width(), screen.width());
                EXPECT_LE(box.frameGeometry().height(), screen.height());
                EXPECT_EQ(label.textFormat(), Qt::PlainText);
                // The markup itself is what shows.
                const QString start = QString::fromStdString(hostile.text).left(4).remove(QLatin1Char('\r'));
                EXPECT_TRUE(label.text().startsWith(start));
                // Renders the dialog into a pixmap so any drawing of the text, and any loading it
                // could cause, happens before the pipe is checked.
                box.grab();
            };
            inspectDialog([&] { dialog.show(hostile.text); }, look);
            ASSERT_FALSE(fifo.opened()) << "the dialog opened the pipe its text names";
        }
    }
    EXPECT_LT(ResidentBytes(), residentBefore + 200 * 1024 * 1024);
}

} // namespace
} // namespace ordalo::test
