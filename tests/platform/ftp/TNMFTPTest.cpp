#include "platform/ftp/TNMFTP.h"
#include "support/FtpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using ordalo::test::FtpServer;
using ordalo::test::readFile;
using ordalo::test::TempDir;
using ordalo::test::writeFile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "pharmacy";
constexpr const char* kPassword = "pw-Secret#7";
// A cap no file of these tests comes near.
constexpr std::uintmax_t kAnySize = std::uintmax_t(1) << 30;

// Bytes that an ASCII-mode transfer would change.
std::string binaryBytes(std::size_t size)
{
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += static_cast<char>(i % 7 == 0 ? '\r' : i % 7 == 1 ? '\n' : static_cast<char>(i * 31));
    return bytes;
}

// Files in the folder other than the ones named.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TNMFTPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(root.path() / "sub");
        writeFile(root / "small.bin", binaryBytes(3000));
        writeFile(root / "big.bin", binaryBytes(1 << 20));
        writeFile(root / "empty.txt", "");
        writeFile(root / "a b#1.txt", "spaced");
        writeFile(root.path() / "sub" / "inner.txt", "inner");
        server.emplace(root.path(), kUser, kPassword);
        pointAtServer(ftp);
    }

    // Sets the client up for the server as it runs now.
    void pointAtServer(TNMFTP& client) const
    {
        client.Host = "127.0.0.1";
        client.Port = server->port();
        client.UserID = kUser;
        client.Password = kPassword;
    }

    TempDir root;
    TempDir local;
    std::optional<FtpServer> server;
    TNMFTP ftp;
};

TEST_F(TNMFTPTest, DownloadsExactBytesAndReportsProgressUpToTheSize)
{
    ftp.Connect();
    ASSERT_TRUE(ftp.Connected());
    std::vector<std::pair<std::int64_t, std::int64_t>> events;
    ftp.OnPacketRecvd = [&](std::int64_t total, std::int64_t received) { events.emplace_back(total, received); };

    ftp.Download("big.bin", local / "big.bin", kAnySize);

    EXPECT_EQ(readFile(local / "big.bin"), binaryBytes(1 << 20));
    ASSERT_GE(events.size(), 2u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, 1 << 20) << "the server's size report";
        if (i > 0) {
            EXPECT_GT(events[i].second, events[i - 1].second);
        }
    }
    EXPECT_EQ(events.back().second, 1 << 20);
    EXPECT_EQ(namesIn(local.path()), std::vector<std::string>{"big.bin"});
}

TEST_F(TNMFTPTest, DownloadsOverOneConnectionNamesThatNeedEscapingAndEmptyFiles)
{
    ftp.Connect();
    ftp.Port = 1; // the connection keeps what Connect took
    writeFile(local / "empty.txt", "old contents");
    ftp.Download("small.bin", local / "small.bin", kAnySize);
    ftp.Download("a b#1.txt", local / "spaced.txt", kAnySize);
    ftp.Download("empty.txt", local / "empty.txt", kAnySize);

    EXPECT_EQ(readFile(local / "small.bin"), binaryBytes(3000));
    EXPECT_EQ(readFile(local / "spaced.txt"), "spaced");
    EXPECT_TRUE(fs::exists(local / "empty.txt"));
    EXPECT_EQ(fs::file_size(local / "empty.txt"), 0u);
    EXPECT_EQ(server->retrieved(), (std::vector<std::string>{"small.bin", "a b#1.txt", "empty.txt"}));
}

TEST_F(TNMFTPTest, ChangeDirMovesTheRemoteFolderAndAnEmptyFolderChangesNothing)
{
    ftp.Connect();
    ftp.ChangeDir("");
    ftp.Download("small.bin", local / "small.bin", kAnySize);
    ftp.ChangeDir("sub");
    ftp.Download("inner.txt", local / "inner.txt", kAnySize);
    EXPECT_EQ(readFile(local / "inner.txt"), "inner");
    EXPECT_THROW(ftp.Download("small.bin", local / "x", kAnySize), EFtpError) << "small.bin is not in sub";
    ftp.ChangeDir("/");
    ftp.Download("small.bin", local / "again.bin", kAnySize);
    EXPECT_EQ(readFile(local / "again.bin"), binaryBytes(3000));
}

// Every way a request can fail: the kind of error, its text, and that no
// file (not even a partial one) is left in the local folder.
TEST_F(TNMFTPTest, FailuresRaiseTheirKindAndLeaveNoFile)
{
    struct Case {
        const char* what;
        std::function<void(TNMFTP&)> act;
        EFtpError::Kind kind;
        const char* text; // part of the message, when it matters
    };
    const int closed = ordalo::test::closedPort();
    const fs::path target = local / "target.bin";
    const std::vector<Case> cases = {
        {"download before connecting", [&](TNMFTP& f) { f.Download("small.bin", target, kAnySize); },
         EFtpError::Kind::NotConnected, "Not Connected"},
        {"download after disconnecting",
         [&](TNMFTP& f) {
             f.Connect();
             f.Disconnect();
             f.Download("small.bin", target, kAnySize);
         },
         EFtpError::Kind::NotConnected, "Not Connected"},
        {"download after a failed connect",
         [&](TNMFTP& f) {
             f.Connect();
             f.Password = "wrong";
             try {
                 f.Connect();
             } catch (const EFtpError&) {
             }
             f.Download("small.bin", target, kAnySize);
         },
         EFtpError::Kind::NotConnected, "Not Connected"},
        {"change folder before connecting", [&](TNMFTP& f) { f.ChangeDir("sub"); }, EFtpError::Kind::NotConnected,
         "Not Connected"},
        {"wrong password",
         [&](TNMFTP& f) {
             f.Password = "wrong";
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"unknown user",
         [&](TNMFTP& f) {
             f.UserID = "nobody";
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"nothing listens",
         [&](TNMFTP& f) {
             f.Port = closed;
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"port out of range",
         [&](TNMFTP& f) {
             f.Port = 70000;
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"host with user information",
         [&](TNMFTP& f) {
             f.Host = "evil@127.0.0.1";
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"host with a path",
         [&](TNMFTP& f) {
             f.Host = "127.0.0.1/x";
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"empty host",
         [&](TNMFTP& f) {
             f.Host = "";
             f.Connect();
         },
         EFtpError::Kind::Connect, ""},
        {"missing file",
         [&](TNMFTP& f) {
             f.Connect();
             f.Download("missing.bin", target, kAnySize);
         },
         EFtpError::Kind::Refused, "missing.bin"},
        {"a folder as the file",
         [&](TNMFTP& f) {
             f.Connect();
             f.Download("sub", target, kAnySize);
         },
         EFtpError::Kind::Refused, ""},
        {"file name with a line break",
         [&](TNMFTP& f) {
             f.Connect();
             f.Download("small.bin\r\nDELE x", target, kAnySize);
         },
         EFtpError::Kind::Refused, ""},
        {"empty file name",
         [&](TNMFTP& f) {
             f.Connect();
             f.Download("", target, kAnySize);
         },
         EFtpError::Kind::Refused, ""},
        {"missing folder",
         [&](TNMFTP& f) {
             f.Connect();
             f.ChangeDir("nowhere");
         },
         EFtpError::Kind::Refused, ""},
        {"local folder missing",
         [&](TNMFTP& f) {
             f.Connect();
             f.Download("small.bin", local / "no" / "x", kAnySize);
         },
         EFtpError::Kind::Local, ""},
        {"local target is a folder",
         [&](TNMFTP& f) {
             fs::create_directory(local / "dir");
             f.Connect();
             f.Download("small.bin", local / "dir", kAnySize);
         },
         EFtpError::Kind::Local, ""},
        {"text larger than allowed",
         [&](TNMFTP& f) {
             f.Connect();
             f.DownloadText("small.bin", 100);
         },
         EFtpError::Kind::TooLarge, "100바이트보다 큽니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNMFTP fresh;
        fresh.Host = ftp.Host;
        fresh.Port = ftp.Port;
        fresh.UserID = ftp.UserID;
        fresh.Password = ftp.Password;
        try {
            c.act(fresh);
            ADD_FAILURE() << "no error";
        } catch (const EFtpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos);
        }
        std::vector<std::string> left = namesIn(local.path());
        std::erase(left, "dir");
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

TEST_F(TNMFTPTest, AFailedDownloadKeepsTheFileItWouldHaveReplaced)
{
    writeFile(local / "keep.txt", "kept");
    ftp.Connect();
    EXPECT_THROW(ftp.Download("missing.bin", local / "keep.txt", kAnySize), EFtpError);
    EXPECT_EQ(readFile(local / "keep.txt"), "kept");
}

// What a progress handler may do while the download runs: abort it, throw,
// try to start another transfer; and what happens when the server dies.
TEST_F(TNMFTPTest, InterruptedDownloadsRaiseAndLeaveNoPartialFile)
{
    struct Case {
        const char* what;
        std::function<void(TNMFTP&)> onFirstPacket;
        bool runtimeError; // the handler's own exception comes through
    };
    // Larger than what the kernel buffers between the two, so that a killed
    // server cannot have handed over the whole file already.
    writeFile(root / "huge.bin", std::string(64u << 20, 'h'));
    const std::vector<Case> cases = {
        {"abort", [](TNMFTP& f) { f.Abort(); }, false},
        {"disconnect", [](TNMFTP& f) { f.Disconnect(); }, false},
        {"handler throws", [](TNMFTP&) { throw std::runtime_error("handler failed"); }, true},
        {"server dies", [&](TNMFTP&) { server->stop(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!server)
            server.emplace(root.path(), kUser, kPassword);
        TNMFTP f;
        pointAtServer(f);
        f.Connect();
        bool first = true;
        f.OnPacketRecvd = [&](std::int64_t, std::int64_t) {
            if (std::exchange(first, false))
                c.onFirstPacket(f);
        };
        if (c.runtimeError) {
            EXPECT_THROW(f.Download("huge.bin", local / "huge.bin", kAnySize), std::runtime_error);
        } else {
            EXPECT_THROW(f.Download("huge.bin", local / "huge.bin", kAnySize), EFtpError);
        }
        EXPECT_TRUE(namesIn(local.path()).empty());
        server.reset();
    }
}

// A server that falls silent, at whatever point, ends the request with an
// error once it has sent nothing for the time-out, and leaves no file.
TEST_F(TNMFTPTest, ASilentServerEndsTheRequestAfterTheTimeOut)
{
    struct Case {
        const char* what;
        bool pauseBeforeConnect;
        bool pauseAtFirstPacket; // else right before the download
        EFtpError::Kind kind;
    };
    // Larger than what the kernel buffers between the two, so that the
    // frozen server cannot have handed over the whole file already.
    writeFile(root / "huge.bin", std::string(64u << 20, 'h'));
    const Case cases[] = {
        {"no greeting", true, false, EFtpError::Kind::Connect},
        {"no answer to the download", false, false, EFtpError::Kind::Transfer},
        {"no more data in the middle of the file", false, true, EFtpError::Kind::Transfer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.emplace(root.path(), kUser, kPassword);
        TNMFTP f;
        pointAtServer(f);
        // Low for the test, yet far above what a loopback answer takes.
        f.TimeOut = 3000;
        bool first = true;
        f.OnPacketRecvd = [&](std::int64_t, std::int64_t) {
            if (std::exchange(first, false) && c.pauseAtFirstPacket)
                server->pause();
        };
        try {
            if (c.pauseBeforeConnect)
                server->pause();
            f.Connect();
            if (!c.pauseAtFirstPacket)
                server->pause();
            f.Download("huge.bin", local / "huge.bin", kAnySize);
            ADD_FAILURE() << "no error";
        } catch (const EFtpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
        EXPECT_EQ(first, !c.pauseAtFirstPacket) << "the download was under way";
        EXPECT_TRUE(namesIn(local.path()).empty());
        server.reset();
    }
}

// A server that sends more than the caller takes, or sends it too slowly,
// has the download end with an error: the bytes written stay within the cap
// and no file is left.
TEST_F(TNMFTPTest, AFileOverItsCapOrTooSlowEndsTheDownloadAndLeavesNoFile)
{
    struct Case {
        const char* what;
        const char* remote;
        std::uintmax_t cap;
        EFtpError::Kind kind;
        const char* text;
        bool anyByte; // bytes arrive before the end
    };
    writeFile(root / "endless.bin", "the server sends zeros without end");
    writeFile(root / "drip.bin", "the server sends a byte every half second");
    const Case cases[] = {
        {"endless file", "endless.bin", 1u << 20, EFtpError::Kind::TooLarge, "1048576바이트보다 큽니다", true},
        {"file the server says is larger", "big.bin", (1u << 20) - 1, EFtpError::Kind::TooLarge,
         "1048575바이트보다 큽니다", false},
        {"file sent a byte every half second", "drip.bin", kAnySize, EFtpError::Kind::Transfer, "drip.bin", true},
    };
    server.emplace(root.path(), kUser, kPassword, 0,
                   FtpServer::Misbehaviour{.endless = {"endless.bin"}, .dripping = {"drip.bin"}, .bursting = {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNMFTP f;
        pointAtServer(f);
        f.TimeOut = 2000;
        std::int64_t received = 0;
        f.OnPacketRecvd = [&](std::int64_t, std::int64_t soFar) { received = soFar; };
        f.Connect();
        try {
            f.Download(c.remote, local / "target.bin", c.cap);
            ADD_FAILURE() << "no error";
        } catch (const EFtpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
        EXPECT_LE(static_cast<std::uintmax_t>(received), c.cap);
        EXPECT_EQ(received > 0, c.anyByte);
        EXPECT_TRUE(namesIn(local.path()).empty());
        // The connection serves the next file.
        f.Download("small.bin", local / "small.bin", kAnySize);
        EXPECT_EQ(readFile(local / "small.bin"), binaryBytes(3000));
        fs::remove(local / "small.bin");
    }
}

// A server that sends a burst now and then passes libcurl's low-speed limit,
// which looks only at its last few seconds, at any average rate. The average
// since the first byte tells it: 6 KB every 7 seconds (878 bytes a second,
// yet over any 5 seconds holding a burst more than 1 KB a second) is dropped
// soon after the time-out with no file left, while 6 KB every 3 seconds
// (2 KB a second), as bursty, delivers the whole file.
TEST_F(TNMFTPTest, ADownloadSlowerOnAverageThanTheLowestRateEndsAndAnHonestSlowOneCompletes)
{
    struct Case {
        const char* what;
        const char* remote;
        std::size_t size;
        double pause; // seconds between bursts
        bool completes;
    };
    // The dropped file would take 70 seconds to come: long enough to show the
    // rule, short enough to end the test when the rule is missing.
    const Case cases[] = {
        {"878 bytes a second", "bursts.bin", 60 * 1024, 7, false},
        {"2 KB a second", "slow.bin", 20 * 1024, 3, true},
    };
    FtpServer::Misbehaviour misbehaviour;
    for (const Case& c : cases) {
        writeFile(root / c.remote, binaryBytes(c.size));
        misbehaviour.bursting.push_back({c.remote, c.pause});
    }
    server.emplace(root.path(), kUser, kPassword, 0, misbehaviour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNMFTP f;
        pointAtServer(f);
        // Above the gap between bursts that libcurl's limit leaves unseen.
        f.TimeOut = 3000;
        std::int64_t received = 0;
        f.OnPacketRecvd = [&](std::int64_t, std::int64_t soFar) { received = soFar; };
        f.Connect();
        try {
            f.Download(c.remote, local / "target.bin", kAnySize);
            EXPECT_TRUE(c.completes) << "no error";
            EXPECT_EQ(readFile(local / "target.bin"), binaryBytes(c.size));
            fs::remove(local / "target.bin");
        } catch (const EFtpError& e) {
            EXPECT_FALSE(c.completes) << e.what();
            EXPECT_EQ(e.kind(), EFtpError::Kind::Transfer) << e.what();
            EXPECT_NE(std::string(e.what()).find("평균 초당 1024바이트보다 느리게"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.remote), std::string::npos) << e.what();
            EXPECT_GT(received, 0);
            EXPECT_LT(received, static_cast<std::int64_t>(c.size));
        }
        EXPECT_TRUE(namesIn(local.path()).empty());
        // The connection serves the next file.
        f.Download("small.bin", local / "small.bin", kAnySize);
        EXPECT_EQ(readFile(local / "small.bin"), binaryBytes(3000));
        fs::remove(local / "small.bin");
    }
}

TEST_F(TNMFTPTest, AHandlerCannotStartASecondTransferButTheFirstCompletes)
{
    ftp.Connect();
    std::string nestedError;
    ftp.OnPacketRecvd = [&](std::int64_t, std::int64_t) {
        if (!nestedError.empty())
            return;
        try {
            ftp.Download("small.bin", local / "nested.bin", kAnySize);
            nestedError = "none";
        } catch (const EFtpError& e) {
            nestedError = e.what();
        }
    };
    ftp.Download("big.bin", local / "big.bin", kAnySize);
    EXPECT_NE(nestedError.find("아직 진행 중"), std::string::npos) << nestedError;
    EXPECT_EQ(readFile(local / "big.bin").size(), 1u << 20);
    EXPECT_FALSE(fs::exists(local / "nested.bin"));
}

TEST_F(TNMFTPTest, DownloadTextReadsASmallFileWithoutProgressEvents)
{
    ftp.Connect();
    int events = 0;
    ftp.OnPacketRecvd = [&](std::int64_t, std::int64_t) { ++events; };
    EXPECT_EQ(ftp.DownloadText("small.bin", 3000), binaryBytes(3000));
    EXPECT_EQ(events, 0);
}

} // namespace
