/*
 * Tests TIdHTTP against RawHttpServer, which answers each connection with one canned raw response
 * and records every raw request it receives. Each test builds the client as mallClient configures
 * it, makes a Post or Get, and then checks both the reply and what went over the wire. split turns
 * a recorded request into its request line, an unordered set of header lines and a body. This lets
 * the tests compare the exact header set, the HTTP/1.0 request line and the body bytes. Failures
 * are told apart by exception type: EIdHTTPProtocolException for error statuses and EIdSocketError
 * for broken, silent, refused or oversized answers.
 */
#include "platform/http/IdHTTP.h"
#include "platform/http/RawHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

// extraHeaders must end each line with CRLF itself, because it is placed straight before the blank
// line that ends the headers.
std::string okResponse(const std::string& body, const std::string& extraHeaders = "")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=euc-kr\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// The client as the main window sets it up.
TIdHTTP mallClient()
{
    TIdHTTP http;
    // POST requests are expected to carry this Content-Type, while GET requests are expected not
    // to.
    http.ContentType = "application/x-www-form-urlencoded";
    return http;
}

// The headers are kept in a multiset so that their order does not matter but a duplicated line
// still counts twice.
struct Request {
    std::string requestLine;
    std::multiset<std::string> headers;
    std::string body;
};

// Assumes raw holds the blank line that ends the headers. The first line and each header line lose
// their trailing CR, and the body is everything after the four-byte separator.
Request split(const std::string& raw)
{
    Request request;
    const auto headerEnd = raw.find("\r\n\r\n");
    std::istringstream lines(raw.substr(0, headerEnd));
    std::string line;
    std::getline(lines, line);
    request.requestLine = line.substr(0, line.size() - 1);
    while (std::getline(lines, line))
        request.headers.insert(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    request.body = raw.substr(headerEnd + 4);
    return request;
}

// What the mall sees of one call, by the state of the sign-in cookie line.
TEST(IdHTTP, PostSendsExactlyTheMallForm)
{
    struct Case {
        const char* name;
        std::vector<std::string> customHeaders;
        std::optional<std::string> cookieLine; // as received
    };
    // An empty custom Cookie header still sends a Cookie line, which arrives without the trailing
    // space.
    const std::vector<Case> cases = {
        {"before the sign-in: no cookie", {}, std::nullopt},
        {"after the sign-in", {"Cookie: SID=a1b2; lang=ko"}, "Cookie: SID=a1b2; lang=ko"},
        {"after a sign-in whose document had no cookie", {"Cookie: "}, "Cookie:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer server(okResponse("<RESULT_CODE>0000</RESULT_CODE>"));
        TIdHTTP http = mallClient();
        http.CustomHeaders = c.customHeaders;
        std::string reply;
        // Posting the single empty field yields the body "\r\n", hence the expected Content-Length
        // of 2.
        http.Post(server.url("/cs/cart/modiCart.do?goodsCd=1000000001&orderQty=-2&userCartSeq=7"), {""}, reply);
        EXPECT_EQ(reply, "<RESULT_CODE>0000</RESULT_CODE>");

        ASSERT_EQ(server.requests().size(), 1u);
        const Request request = split(server.requests()[0]);
        EXPECT_EQ(request.requestLine,
                  "POST /cs/cart/modiCart.do?goodsCd=1000000001&orderQty=-2&userCartSeq=7 HTTP/1.0");
        std::multiset<std::string> expected = {
            "Host: 127.0.0.1:" + std::to_string(server.port()),
            "Content-Type: application/x-www-form-urlencoded",
            "Accept: text/html, */*",
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
            "Content-Length: 2",
        };
        if (c.cookieLine)
            expected.insert(*c.cookieLine);
        EXPECT_EQ(request.headers, expected);
        EXPECT_EQ(request.body, "\r\n");
    }
}

TEST(IdHTTP, EveryCallOpensItsOwnConnectionAndKeepsTheReplyBytes)
{
    // The s suffix keeps the embedded NUL and the bytes after it in the string, so the reply must
    // come back byte for byte, including the NUL and the 0xFF byte.
    const std::string bytes = "\xC7\xD1\xB1\xDB\0\xFF<A>1</A>\r\n"s;
    RawHttpServer server(okResponse(bytes, "Connection: keep-alive\r\n"), RawHttpServer::Mode::AnswerAndKeepOpen);
    TIdHTTP http = mallClient();
    std::string first, second;
    http.Post(server.url("/cs/cart/cartList.do"), {""}, first);
    http.Post(server.url("/cs/cart/cartList.do"), {""}, second);
    EXPECT_EQ(first, bytes);
    EXPECT_EQ(second, bytes);
    EXPECT_EQ(server.requests().size(), 2u);
    // The answer offers keep-alive, yet two Posts must show two separate connections.
    EXPECT_EQ(server.connections(), 2); // the server would have kept the first one open
}

// The reply holds the error page, as the server sent it; an interim answer
// alone is no exchange and leaves nothing.
TEST(IdHTTP, ErrorStatusesRaiseWithTheErrorPageAsTheReply)
{
    // Redirects and error statuses raise with the status as ErrorCode. A bare 100 may surface
    // either as code 0 or as a socket error, and in both cases it leaves an empty reply.
    for (const int status : {500, 404, 403, 302, 301, 100}) {
        SCOPED_TRACE(status);
        const std::string page = "<RESULT_CODE>0000</RESULT_CODE>";
        RawHttpServer server("HTTP/1.1 " + std::to_string(status) + " X\r\nLocation: /elsewhere\r\nContent-Length: "
                             + std::to_string(page.size()) + "\r\n\r\n" + page);
        TIdHTTP http = mallClient();
        std::string reply = "left over";
        try {
            http.Post(server.url("/cs/cart/delCart.do?userCartSeq=1"), {""}, reply);
            ADD_FAILURE() << "no error raised";
        } catch (const EIdHTTPProtocolException& error) {
            EXPECT_EQ(error.ErrorCode(), status == 100 ? 0 : status) << error.what();
        } catch (const EIdSocketError& error) {
            EXPECT_EQ(status, 100) << error.what(); // an interim answer alone is no answer
        }
        // "left over" is replaced by the error page, or cleared for 100, so no earlier content
        // survives a failed call.
        EXPECT_EQ(reply, status == 100 ? "" : page);
        EXPECT_EQ(server.requests().size(), 1u); // a redirect is not followed
    }
}

// Answers no mall sends: each fails as a connection that did not come about.
TEST(IdHTTP, BrokenAnswersRaiseSocketErrors)
{
    // The cut-short body delivers 17 of its 100 announced bytes. The last answer's header line
    // runs to 200000 bytes and never ends.
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"nothing at all", ""},
        {"no HTTP", "hello there\r\n\r\n"},
        {"body cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<RESULT_CODE>0000"},
        {"header line without end", "HTTP/1.0 200 OK\r\nX: " + std::string(200000, 'a')},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        RawHttpServer server(answer);
        TIdHTTP http = mallClient();
        std::string reply;
        EXPECT_THROW(http.Post(server.url("/cs/cart/cartList.do"), {""}, reply), EIdSocketError);
        // The reply stays empty after a socket error.
        EXPECT_EQ(reply, "");
    }
}

TEST(IdHTTP, RefusedConnectionRaisesSocketError)
{
    TIdHTTP http = mallClient();
    std::string reply;
    EXPECT_THROW(http.Post("http://127.0.0.1:" + std::to_string(RawHttpServer::closedPort()) + "/cs/cart/cartList.do",
                           {""}, reply),
                 EIdSocketError);
}

TEST(IdHTTP, SilentServerFailsAfterTheTimeLimit)
{
    RawHttpServer server("", RawHttpServer::Mode::Silent);
    TIdHTTP http = mallClient();
    // A one-second limit keeps the test short against a server that never answers.
    http.TimeLimitSeconds = 1;
    std::string reply;
    EXPECT_THROW(http.Post(server.url("/cs/cart/cartList.do"), {""}, reply), EIdSocketError);
}

// A reply over the limit fails whether its length is announced or it runs
// until the connection closes; one at the limit is taken whole.
TEST(IdHTTP, RepliesOverTheLimitRaise)
{
    const std::string body(5000, 'x');
    // The same 5000-byte body is sent once with Content-Length and once delimited only by the
    // connection closing.
    const std::pair<const char*, std::string> replies[] = {
        {"length announced", okResponse(body)},
        {"length not announced", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body},
    };
    for (const auto& [name, response] : replies) {
        SCOPED_TRACE(name);
        RawHttpServer server(response);
        TIdHTTP http = mallClient();
        // With the limit one byte below the body size, both forms must fail with the
        // TooLargeReplyError(4999) text. Raising the limit to 5000 then takes the same body whole.
        http.MaxReplySize = 4999;
        std::string reply;
        try {
            http.Post(server.url("/cs/cart/cartList.do"), {""}, reply);
            ADD_FAILURE() << "a reply over the limit was taken";
        } catch (const EIdSocketError& error) {
            EXPECT_NE(std::string(error.what()).find(TooLargeReplyError(4999)), std::string::npos) << error.what();
        }
        EXPECT_EQ(reply, "");
        http.MaxReplySize = 5000;
        http.Post(server.url("/cs/cart/cartList.do"), {""}, reply);
        EXPECT_EQ(reply, body);
    }
}

TEST(IdHTTP, GetReturnsStatusBodyAndCookies)
{
    // The two Set-Cookie lines differ in case and padding. Both are collected with the padding
    // trimmed, and the 500 status is returned rather than raised.
    RawHttpServer server("HTTP/1.1 500 Oops\r\nSet-Cookie: SID=abc; Path=/\r\nset-cookie:  lang=ko \r\n"
                         "Content-Length: 4\r\n\r\nfail");
    TIdHTTP http = mallClient();
    http.CustomHeaders = {"Cookie: old=1"};
    const TIdHTTPResponse response = http.Get(server.url("/cs/loginCkCs.do?userId=u&userPwd=p"));
    EXPECT_EQ(response.ResponseCode, 500);
    EXPECT_EQ(response.Body, "fail");
    EXPECT_EQ(response.SetCookies, (std::vector<std::string>{"SID=abc; Path=/", "lang=ko"}));
    const Request request = split(server.requests().at(0));
    EXPECT_EQ(request.requestLine, "GET /cs/loginCkCs.do?userId=u&userPwd=p HTTP/1.0");
    EXPECT_EQ(request.headers.count("Cookie: old=1"), 1u);
    // A GET carries the custom Cookie header but not the form Content-Type.
    EXPECT_EQ(request.headers.count("Content-Type: application/x-www-form-urlencoded"), 0u);
    EXPECT_THROW(http.Get("http://127.0.0.1:" + std::to_string(RawHttpServer::closedPort()) + "/"), EIdSocketError);
}

} // namespace
} // namespace ordalo::test
