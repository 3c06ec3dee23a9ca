#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

    // Whether a process (any, or the one given) holds the program's mark.
    // Read from the kernel's lock table: probing the mark by taking its
    // lock, as a start does, would make a start that probes at the same
    // moment take the test for a running instance.
    static bool holdsMark(qint64 pid = 0)
    {
        struct stat file {};
        const std::filesystem::path mark = ordalo::InstanceMarker::markerFile("TApplication", "OrdaloPro");
        if (::stat(mark.c_str(), &file) != 0)
            return false;
        std::ifstream locks("/proc/locks");
        std::string line;
        while (std::getline(locks, line)) {
            // "1: FLOCK  ADVISORY  WRITE 2394 fd:01:1311372 0 EOF"
            std::istringstream fields(line);
            std::string number, kind, mode, access, device;
            qint64 owner = 0;
            if (!(fields >> number >> kind >> mode >> access >> owner >> device) || kind != "FLOCK")
                continue;
            const std::string inode = device.substr(device.rfind(':') + 1);
            if (inode == std::to_string(file.st_ino) && (pid == 0 || owner == pid))
                return true;
        }
        return false;
    }

    // True once a start holds the mark (bounded: a failed start never hangs the test).
    static bool waitUntilRunning(const QProcess& process)
    {
        const qint64 pid = process.processId();
        return QTest::qWaitFor([&] { return holdsMark(pid) || process.state() == QProcess::NotRunning; }, 60000)
            && holdsMark(pid);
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
    ASSERT_FALSE(holdsMark());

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
    EXPECT_FALSE(holdsMark());

    QProcess& third = start(m_runtime / "third");
    ASSERT_TRUE(waitUntilRunning(third));
    EXPECT_EQ(third.state(), QProcess::Running);
}
