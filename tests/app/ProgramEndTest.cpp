#include "e2e/StandInSite.h"
#include "foundation/MD_Const.h"
#include "platform/system/InstanceMarker.h"
#include "platform/system/TINetDetector.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The program ended by the pharmacist while its exit question is open
// (tests/app/CloseWhileAsked), then started again.
class ProgramEnd : public ::testing::Test {
protected:
    ProgramEnd()
        : m_site(30)
    {
    }

    // Runs the helper in the site's program folder; true when it ended by
    // itself with code 0.
    ::testing::AssertionResult run(const QString& mode)
    {
        QProcess program;
        program.setWorkingDirectory(QString::fromStdString(m_site.programDir().string()));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(ORDALO_CLOSE_WHILE_ASKED), {mode});
        // Bounded only so that a broken run cannot hang the tests: the
        // helper ends a program that outlives the close by itself.
        if (!program.waitForFinished(240000)) {
            program.kill();
            program.waitForFinished(60000);
            return ::testing::AssertionFailure() << mode.toStdString() << " still ran when its time was up";
        }
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            return ::testing::AssertionFailure() << mode.toStdString() << " ended with code " << program.exitCode()
                                                 << (program.exitStatus() == QProcess::CrashExit ? " (crashed)" : "");
        return ::testing::AssertionSuccess();
    }

    // A close request while the exit question is open ends the program: its
    // process is gone, and with it the mark that a later start looks for;
    // the next start shows the login window.
    void expectTheProgramEndsAndStartsAgain(const QString& mode)
    {
        ASSERT_TRUE(run(mode));
        EXPECT_EQ(ordalo::InstanceMarkerHolder(ordalo::kProgramName, "TApplication", ordalo::kApplicationTitle),
                  std::nullopt);
        EXPECT_TRUE(run(QStringLiteral("login")));
    }

    ordalo::test::StandInSite m_site;
};

// Pressing the main window's 종료 after the sign-in, then its close box.
TEST_F(ProgramEnd, ACloseRequestWhileTheMainWindowAsksEndsTheProgram)
{
    if (!ordalo::ComputerIsOnline())
        GTEST_SKIP() << "the login window signs in only while the computer is online";
    expectTheProgramEndsAndStartsAgain(QStringLiteral("signed-in"));
}

// Pressing the login window's 종료, then the main window's close box.
TEST_F(ProgramEnd, ACloseRequestWhileTheLoginWindowsEndAsksEndsTheProgram)
{
    expectTheProgramEndsAndStartsAgain(QStringLiteral("at-login"));
}

} // namespace
