#include "foundation/MD_Const.h"
#include "platform/system/InstanceMarker.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// Starts of the real program, each in a fresh, empty program folder, all
// sharing one folder of instance marks of their own.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.set("XDG_RUNTIME_DIR", m_runtime.path().string());
        m_env.set("XDG_CONFIG_HOME", (m_runtime / "config").string());
        m_env.set("QT_QPA_PLATFORM", "offscreen");
    }

    void TearDown() override
    {
        for (auto& process : m_started)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
    }

    QProcess& start(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(QString::fromStdString(folder.string()));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(ORDALO_PROGRAM), {});
        EXPECT_TRUE(process->waitForStarted(60000));
        m_started.push_back(std::move(process));
        return *m_started.back();
    }

    // The process that holds the program's mark, nullopt when none does.
    // Looking takes no lock, so it never disturbs a start that takes the mark.
    static std::optional<pid_t> markHolder()
    {
        return ordalo::InstanceMarkerHolder(ordalo::kProgramName, "TApplication", "OrdaloPro");
    }

    // Waits until the start holds the mark; fails saying how the start ended
    // when it ended first. Bounded only so that a broken start cannot hang
    // the run: a busy machine takes its time.
    static ::testing::AssertionResult waitUntilRunning(const QProcess& process)
    {
        const auto pid = static_cast<pid_t>(process.processId());
        const bool settled =
            QTest::qWaitFor([&] { return markHolder() == pid || process.state() == QProcess::NotRunning; }, 120000);
        const std::optional<pid_t> holder = markHolder();
        if (holder == pid)
            return ::testing::AssertionSuccess();
        const std::string held = holder ? "held by " + std::to_string(*holder) : "held by nobody";
        if (!settled)
            return ::testing::AssertionFailure() << "the start runs without the mark, " << held;
        return ::testing::AssertionFailure()
            << "the start ended with code " << process.exitCode()
            << (process.exitStatus() == QProcess::CrashExit ? " (crashed)" : "") << ", the mark " << held;
    }

    ordalo::test::TempDir m_runtime;
    ordalo::test::ScopedEnv m_env;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

} // namespace

TEST_F(SingleInstanceTest, SecondStartEndsAtOnceAndAStartAfterTheFirstEndsRuns)
{
    // The right title on another class stops nothing.
    const ordalo::InstanceMarker otherWindow(ordalo::kProgramName, "TForm", "OrdaloPro");
    ASSERT_TRUE(otherWindow.held());
    ASSERT_EQ(markHolder(), std::nullopt);

    QProcess& first = start(m_runtime / "first");
    ASSERT_TRUE(waitUntilRunning(first));

    const std::filesystem::path secondFolder = m_runtime / "second";
    QProcess& second = start(secondFolder);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(secondFolder)); // no database, no file of its own
    EXPECT_EQ(first.state(), QProcess::Running);

    // However the first ends, its mark goes with it.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(markHolder(), std::nullopt);

    QProcess& third = start(m_runtime / "third");
    ASSERT_TRUE(waitUntilRunning(third));
    EXPECT_EQ(third.state(), QProcess::Running);
}
