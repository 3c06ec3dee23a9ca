#include "platform/system/InstanceMarker.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <unistd.h>

using namespace ordalo;

namespace {

const std::string kProgram = "Ordalo";

// Every marker of these tests lives in a folder of its own.
class InstanceMarkerTest : public ::testing::Test {
protected:
    void SetUp() override { m_env.set("XDG_RUNTIME_DIR", m_runtime.path().string()); }

    // A second process holding the marker of kProgram, `cls` and `title`; its first
    // line says whether it got the marker. `option` "fork": it also forks a
    // child that keeps the marker file open.
    std::unique_ptr<QProcess> startHolder(const std::string& cls, const std::string& title, std::string* said,
                                          const char* option = nullptr)
    {
        auto holder = std::make_unique<QProcess>();
        QStringList arguments = {QString::fromStdString(kProgram), QString::fromStdString(cls),
                                 QString::fromStdString(title)};
        if (option)
            arguments << QString::fromLatin1(option);
        holder->start(INSTANCE_MARKER_HOLDER, arguments);
        EXPECT_TRUE(holder->waitForStarted(test::kPatience));
        while (!holder->canReadLine() && holder->waitForReadyRead(test::kPatience)) {}
        *said = holder->readLine().trimmed().toStdString();
        return holder;
    }

    static void endHolder(QProcess& holder)
    {
        holder.closeWriteChannel();
        EXPECT_TRUE(holder.waitForFinished(test::kPatience));
    }

    test::TempDir m_runtime;
    test::ScopedEnv m_env;
};

} // namespace

TEST_F(InstanceMarkerTest, ASecondProcessSeesTheMarkUntilTheFirstEnds)
{
    std::string said;
    auto first = startHolder("TApplication", "OrdaloPro", &said);
    ASSERT_EQ(said, "held");

    EXPECT_EQ(InstanceMarkerHolder(kProgram, "TApplication", "OrdaloPro"), std::optional<pid_t>(first->processId()));
    struct Other {
        std::string program;
        const char* cls;
        const char* title;
    };
    for (const Other& other :
         {Other{kProgram, "TForm", "OrdaloPro"}, Other{kProgram, "TApplication", "Ordalo_pro"},
          Other{kProgram, "TApplicatio", "nOrdaloPro"}, Other{kProgram, "tapplication", "OrdaloPro"},
          Other{kProgram, "", "OrdaloPro"}, Other{"Other", "TApplication", "OrdaloPro"}})
        EXPECT_FALSE(InstanceMarkerExists(other.program, other.cls, other.title))
            << other.program << " / " << other.cls << " / " << other.title;

    auto second = startHolder("TApplication", "OrdaloPro", &said);
    EXPECT_EQ(said, "not-held");
    endHolder(*second);
    EXPECT_TRUE(InstanceMarkerExists(kProgram, "TApplication", "OrdaloPro"));

    endHolder(*first);
    EXPECT_FALSE(InstanceMarkerExists(kProgram, "TApplication", "OrdaloPro"));

    auto third = startHolder("TApplication", "OrdaloPro", &said);
    EXPECT_EQ(said, "held");
    endHolder(*third);
}

// However the holder ends, its mark goes with it, even while a child it
// forked still has the marker file open (the browser engine forks helpers
// that hold every descriptor of the program until they replace them).
TEST_F(InstanceMarkerTest, AKilledProcessLeavesNoMark)
{
    for (const bool forkedChild : {false, true}) {
        SCOPED_TRACE(forkedChild ? "with a forked child" : "alone");
        std::string said;
        auto holder = startHolder("TApplication", "OrdaloPro", &said, forkedChild ? "fork" : nullptr);
        ASSERT_EQ(said, "held");
        holder->kill();
        ASSERT_TRUE(holder->waitForFinished(test::kPatience));
        EXPECT_FALSE(InstanceMarkerExists(kProgram, "TApplication", "OrdaloPro"));
        const InstanceMarker next(kProgram, "TApplication", "OrdaloPro");
        EXPECT_TRUE(next.held());
    }
}

// Looking at its own mark, or trying to take it twice, never costs the
// process the mark it holds.
TEST_F(InstanceMarkerTest, TheMarkLastsAsLongAsTheObject)
{
    EXPECT_FALSE(InstanceMarkerExists(kProgram, "TApplication", "OrdaloPro"));
    {
        InstanceMarker marker(kProgram, "TApplication", "OrdaloPro");
        ASSERT_TRUE(marker.held());
        EXPECT_EQ(InstanceMarker::markerFile(kProgram, "TApplication", "OrdaloPro").parent_path(),
                  m_runtime / kProgram);
        EXPECT_EQ(InstanceMarkerHolder(kProgram, "TApplication", "OrdaloPro"), std::optional<pid_t>(::getpid()));
        {
            const InstanceMarker again(kProgram, "TApplication", "OrdaloPro");
            EXPECT_FALSE(again.held());
        }
        std::string said;
        auto other = startHolder("TApplication", "OrdaloPro", &said);
        EXPECT_EQ(said, "not-held");
        endHolder(*other);
    }
    EXPECT_FALSE(InstanceMarkerExists(kProgram, "TApplication", "OrdaloPro"));
}
