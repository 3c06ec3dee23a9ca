// The mall's refusal is shown in the plain message dialog as the text it is.

#include "LoginWindowTest.h"
#include "platform/widgets/TwEdit.h"
#include "support/HostileText.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace ordalo::test {
namespace {

class LoginRefusalText : public LoginWindowTest {};

// Markup in a refusal is shown, not read: a picture it names is never
// loaded, and the window takes the next press.
TEST_F(LoginRefusalText, RefusalShowsAsText)
{
    FifoWatch fifo;
    const std::size_t residentBefore = ResidentBytes();
    for (const HostileText& refusal : PictureTexts(fifo)) {
        SCOPED_TRACE(refusal.name);
        const auto form = makeForm();
        showActive(*form);
        const RealBoxes real;
        replies.push_back({1, refusal.text});
        form->EditID->SetText("pharm1");
        form->EditPwd->SetText("pw");
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = label->text();
            format = label->textFormat();
            box->grab();
            box->done(QMessageBox::Ok);
        });
        QTest::mouseClick(form->spLogin, Qt::LeftButton);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString::fromStdString(refusal.text).remove(QLatin1Char(' ')));
        ASSERT_FALSE(fifo.opened()) << "the refusal dialog opened the pipe its text names";
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_LT(ResidentBytes(), residentBefore + 200 * 1024 * 1024);
    EXPECT_EQ(calls.size(), PictureTexts(fifo).size());
}

} // namespace
} // namespace ordalo::test
