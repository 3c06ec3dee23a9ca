#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>

#include "platform/system/InstanceMarker.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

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
        EXPECT_TRUE(process->waitForStarted());
        m_started.push_back(std::move(process));
        return *m_started.back();
    }

    static bool running() { return ordalo::InstanceMarkerExists("TApplication", "OrdaloPro"); }

    // True once a start has made itself known (bounded: a failed start never hangs the test).
    static bool waitUntilRunning(const QProcess& process)
    {
        return QTest::qWaitFor([&] { return running() || process.state() == QProcess::NotRunning; }, 60000)
            && running();
    }

    ordalo::test::TempDir m_runtime;
    ordalo::test::ScopedEnv m_env;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

} // namespace

TEST_F(SingleInstanceTest, SecondStartEndsAtOnceAndAStartAfterTheFirstEndsRuns)
{
    // The right title on another class stops nothing.
    const ordalo::InstanceMarker otherWindow("TForm", "OrdaloPro");
    ASSERT_TRUE(otherWindow.held());
    ASSERT_FALSE(running());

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
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_FALSE(running());

    QProcess& third = start(m_runtime / "third");
    ASSERT_TRUE(waitUntilRunning(third));
    EXPECT_EQ(third.state(), QProcess::Running);
}
