#include "LoopbackServer.h"
#include "RawReplyServer.h"
#include "platform/web/CurlWebBackend.h"
#include "platform/web/TWebBrowser.h"
#include "platform/web/WebDocumentError.h"
#include "support/Wait.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace ordalo::test;
using namespace ordalo::web;
using namespace std::string_literals;

namespace {

constexpr int patience = kPatience;

// The hidden sign-in pane with every event it raises written down in order.
class HiddenPane : public ::testing::Test {
protected:
    void open(const CurlWebBackend::Limits& limits = {})
    {
        pane = std::make_unique<TWebBrowser>(std::make_unique<CurlWebBackend>(limits));
        pane->OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
            events.push_back("before " + url);
            cancel = cancelNext;
            cancelNext = false;
        };
        pane->OnNavigateComplete2 = [this] { events.push_back("navigate " + pane->LocationURL()); };
        pane->OnDocumentComplete = [this] { events.push_back("document"); };
        pane->OnNavigateError = [this](const std::string&) { events.push_back("error"); };
    }

    void SetUp() override { open(); }

    // Waits until the navigation under way has ended, one way or the other.
    bool ended()
    {
        return QTest::qWaitFor(
            [this] { return !events.empty() && (events.back() == "document" || events.back() == "error"); }, patience);
    }

    std::unique_ptr<TWebBrowser> pane;
    std::vector<std::string> events;
    bool cancelNext = false;
};

std::set<std::string> CookieSet(const std::string& text)
{
    std::set<std::string> set;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find("; ", start), text.size());
        set.insert(text.substr(start, end - start));
        start = end + 2;
    }
    return set;
}

TEST_F(HiddenPane, EventsComeFromTheEventLoopAfterNavigateReturns)
{
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><RESULT_CODE>0000</RESULT_CODE></body></html>", "text/html");
        });
    });
    std::string htmlAtDocument;
    pane->OnDocumentComplete = [&] {
        events.push_back("document");
        htmlAtDocument = pane->DocumentOuterHtml();
    };
    const std::string asked = "HTTP://127.0.0.1:" + std::to_string(server.port());

    pane->Navigate(asked);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(pane->Busy());
    EXPECT_EQ(pane->LocationURL(), "");

    ASSERT_TRUE(ended());
    const std::vector<std::string> expected = {"before " + asked, "navigate " + server.url("/"), "document"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(pane->Busy());
    EXPECT_EQ(pane->LocationURL(), server.url("/"));
    EXPECT_EQ(htmlAtDocument, "<HTML><BODY><RESULT_CODE>0000</RESULT_CODE></BODY></HTML>");
}

TEST_F(HiddenPane, RedirectsAreFollowedWithTheCookiesSetOnTheWay)
{
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/start", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "first=1; Path=/");
            res.set_redirect("/hop");
        });
        s.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=s3cr3t; Path=/; HttpOnly");
            res.status = 302;
            res.set_header("Location", "/cs/final.do?v=%41b");
        });
        s.Get("/cs/final.do", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "last=3");
            res.set_content("<body>done</body>", "text/html");
        });
    });
    pane->Navigate(server.url("/start"));
    ASSERT_TRUE(ended());

    EXPECT_EQ(events.at(1), "navigate " + server.url("/cs/final.do?v=%41b"));
    EXPECT_EQ(CookieSet(pane->DocumentCookie()), (std::set<std::string>{"first=1", "last=3"}));
    const std::vector<LoopbackServer::Seen> seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].target, "/cs/final.do?v=%41b");
    EXPECT_NE(seen[2].cookie.find("session=s3cr3t"), std::string::npos)
        << "the HttpOnly cookie still goes to the server";

    const std::vector<WebCookie> jar = pane->Cookies();
    const auto session = std::find_if(jar.begin(), jar.end(), [](const WebCookie& c) { return c.name == "session"; });
    ASSERT_NE(session, jar.end());
    EXPECT_TRUE(session->httpOnly);
    EXPECT_EQ(session->domain, "127.0.0.1");
    EXPECT_TRUE(session->hostOnly);
}

TEST_F(HiddenPane, AddressIsSentEscapedAndReportedAsSent)
{
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("X-Injected") ? "injected" : "clean", "text/plain");
        });
    });
    pane->Navigate(server.url("/echo?v=a b\r\nX-Injected: 1&k=\xEA\xB0\x80"));
    ASSERT_TRUE(ended());

    const std::string sent = "/echo?v=a%20b%0D%0AX-Injected:%201&k=%EA%B0%80";
    EXPECT_TRUE(server.saw(sent));
    EXPECT_EQ(pane->LocationURL(), server.url(sent));
    EXPECT_EQ(pane->DocumentOuterHtml(), "clean");
}

// What the pane makes of replies no mall should send: never a crash, and
// either the bytes as received (element names in upper case) or an error
// event with no document behind it.
TEST_F(HiddenPane, HostileReplies)
{
    constexpr std::size_t limit = 64 * 1024;
    open({limit, 30, 120});
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/at-limit", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(limit, 'a'), "text/plain");
        });
        s.Get("/over-limit", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(limit + 1, 'a'), "text/plain");
        });
        s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(16 * 1024, '<');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/cut-short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/html", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("<body>", 6);
                return false; // the connection closes with 994 bytes missing
            });
        });
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<body>\0\xFF\xB0\r\n\x1b[0m</body>"s, "text/html");
        });
        s.Get("/unfinished", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<body><result_code>0000</result_code<a href=\"x>", "text/html");
        });
        s.Get("/server-error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html><body>oops</body></html>", "text/html");
        });
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    });
    RawReplyServer notHttp("SSH-2.0-OpenSSH\r\n<body>not a web server</body>");
    RawReplyServer silent("");
    RawReplyServer badHeader("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n<body>x</body>");
    const int closedPort = [] {
        LoopbackServer gone([](httplib::Server&) {});
        return gone.port();
    }();

    const struct {
        std::string name;
        std::string url;
        std::optional<std::string> document; // nothing: an error is expected
    } cases[] = {
        {"body at the size limit", server.url("/at-limit"), std::string(limit, 'a')},
        {"body over the size limit", server.url("/over-limit"), std::nullopt},
        {"endless body", server.url("/endless"), std::nullopt},
        {"connection closed in the body", server.url("/cut-short"), std::nullopt},
        {"bytes of no encoding", server.url("/bytes"), "<BODY>\0\xFF\xB0\r\n\x1b[0m</BODY>"s},
        {"unfinished tags", server.url("/unfinished"), "<BODY><RESULT_CODE>0000</RESULT_CODE<A href=\"x>"},
        {"error status with a page", server.url("/server-error"), "<HTML><BODY>oops</BODY></HTML>"},
        {"redirect to a file", server.url("/to-file"), std::nullopt},
        {"endless redirects", server.url("/loop"), std::nullopt},
        {"not an HTTP reply", notHttp.url(), std::nullopt},
        {"no reply at all", silent.url(), std::nullopt},
        {"broken header", badHeader.url(), std::nullopt},
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/", std::nullopt},
        {"scheme other than http", "file:///etc/passwd", std::nullopt},
        {"no address", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        pane->Navigate(c.url);
        ASSERT_TRUE(ended());
        EXPECT_FALSE(pane->Busy());
        if (c.document) {
            EXPECT_EQ(events.back(), "document");
            EXPECT_EQ(pane->DocumentOuterHtml(), *c.document);
        } else {
            EXPECT_EQ(events.size(), 2u) << "before and error only";
            EXPECT_EQ(events.back(), "error");
            EXPECT_EQ(pane->LocationURL(), "about:blank");
            EXPECT_THROW(pane->DocumentOuterHtml(), WebDocumentError);
            EXPECT_THROW(pane->DocumentCookie(), WebDocumentError);
        }
    }
}

// A handler the test lets go of when it is done with the request.
class Gate {
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kPatienceTime, [this] { return m_open; });
        ++m_passed;
    }
    // How many handlers have gone on past the gate.
    int passed()
    {
        std::lock_guard lock(m_mutex);
        return m_passed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_passed = 0;
};

TEST_F(HiddenPane, NewNavigationOrStopEndsTheOneUnderWay)
{
    Gate gate;
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content("<body>slow</body>", "text/html");
        });
        s.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<body>fast</body>", "text/html");
        });
    });

    pane->Navigate(server.url("/slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.saw("/slow"); }, patience));
    pane->Navigate(server.url("/fast"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(events,
              (std::vector<std::string>{"before " + server.url("/slow"), "before " + server.url("/fast"),
                                        "navigate " + server.url("/fast"), "document"}));

    events.clear();
    pane->Navigate(server.url("/slow?again"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.saw("/slow?again"); }, patience));
    pane->Stop();
    EXPECT_FALSE(pane->Busy());
    EXPECT_EQ(events, std::vector<std::string>{"before " + server.url("/slow?again")});
    EXPECT_EQ(pane->DocumentOuterHtml(), "<BODY>fast</BODY>") << "the last document stays";
    // Both slow replies go out as their handlers return; a page asked for
    // after that loads after anything the pane would still do with them.
    gate.open();
    ASSERT_TRUE(WaitUntil([&] { return gate.passed() == 2; }));
    pane->Navigate(server.url("/fast?next"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(events,
              (std::vector<std::string>{"before " + server.url("/slow?again"), "before " + server.url("/fast?next"),
                                        "navigate " + server.url("/fast?next"), "document"}));

    // A pane may go while its request is under way: a pane made afterwards
    // loads its page after anything the reply would still set off.
    pane->Navigate(server.url("/fast?last"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.saw("/fast?last"); }, patience));
    pane.reset();
    open();
    events.clear();
    pane->Navigate(server.url("/fast?after"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(events.back(), "document");
}

// A mall that takes the request and never finishes the reply, silent or a
// byte at a time: the request ends in an error at the time limit.
TEST_F(HiddenPane, ARequestEndsAtTheTimeLimit)
{
    CurlWebBackend::Limits limits;
    limits.timeLimitSeconds = 2;
    open(limits);
    Gate gate;
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content("<body>late</body>", "text/html");
        });
        s.Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/html", [&](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return sink.write("<", 1);
            });
        });
    });
    for (const char* path : {"/silent", "/trickle"}) {
        SCOPED_TRACE(path);
        events.clear();
        pane->Navigate(server.url(path));
        ASSERT_TRUE(ended());
        EXPECT_EQ(events.back(), "error");
        EXPECT_FALSE(pane->Busy());
    }
    gate.open();
}

TEST_F(HiddenPane, CancelledNavigationSendsNothing)
{
    LoopbackServer server([](httplib::Server& s) {
        s.Get(R"(/page\d)",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("<body></body>", "text/html"); });
    });
    cancelNext = true;
    pane->Navigate(server.url("/page1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, patience));
    EXPECT_FALSE(pane->Busy());
    pane->Navigate(server.url("/page2"));
    ASSERT_TRUE(ended());

    const std::vector<LoopbackServer::Seen> seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/page2");
}

TEST_F(HiddenPane, NoDocumentBeforeTheFirstAndNoScripts)
{
    EXPECT_THROW(pane->DocumentCookie(), WebDocumentError);
    EXPECT_THROW(pane->DocumentOuterHtml(), WebDocumentError);
    EXPECT_TRUE(pane->Cookies().empty());

    std::optional<WebScriptResult> result;
    pane->RunScript("return 1;", [&](const WebScriptResult& r) { result = r; });
    EXPECT_FALSE(result) << "answered from the event loop, not inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, patience));
    EXPECT_FALSE(result->ok);
}

// Everything the process writes to its error stream and Qt's message log
// while the block runs.
std::string CapturedOutput(const std::function<void()>& block)
{
    static std::string* messages = nullptr;
    std::string captured;
    messages = &captured;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { *messages += text.toStdString() + "\n"; });
    std::fflush(stderr);
    char path[] = "/tmp/ordalo-stderr-XXXXXX";
    const int file = mkstemp(path);
    const int savedError = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    block();
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    qInstallMessageHandler(previous);
    lseek(file, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        captured.append(buffer, static_cast<std::size_t>(got));
    close(file);
    unlink(path);
    messages = nullptr;
    return captured;
}

TEST_F(HiddenPane, SignInAddressNeverReachesTheLog)
{
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/cs/loginCkCs.do", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=1");
            res.set_content("<body>0000</body>", "text/html");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/"); });
    });
    const std::string output = CapturedOutput([&] {
        for (const char* path : {"/cs/loginCkCs.do?userId=pharm&userPwd=Pa55word", "/moved?userPwd=Pa55word"}) {
            events.clear();
            pane->Navigate(server.url(path));
            ASSERT_TRUE(ended());
        }
    });
    EXPECT_EQ(output.find("Pa55word"), std::string::npos) << output;
}

} // namespace
