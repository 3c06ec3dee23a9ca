/*
 * Table-checks two address functions: CanonicalUrl, which the cases expect to lowercase scheme and
 * host, drop the scheme's default port, strip leading zeros from a port, add a missing root path
 * and hand back unreadable input unchanged, and RequestUrl, which trims surrounding whitespace and
 * percent-escapes bytes that cannot stand in a request address.
 */
#include "platform/web/WebAddress.h"

#include <gtest/gtest.h>

using namespace ordalo::web;

namespace {

struct Case {
    std::string input;
    std::string expected;
};

TEST(WebAddress, CanonicalFormIsTheOneABrowserReports)
{
    const Case cases[] = {
        {"http://127.0.0.1:8080/cs/loginCkCs.do?userId=a%41&userPwd=p%2Bw",
         "http://127.0.0.1:8080/cs/loginCkCs.do?userId=a%41&userPwd=p%2Bw"},
        {"HTTP://Mall.Example.COM/Path/Index.DO?Q=A", "http://mall.example.com/Path/Index.DO?Q=A"},
        {"http://mall.example.com", "http://mall.example.com/"},
        {"http://mall.example.com:80/x", "http://mall.example.com/x"},
        {"https://mall.example.com:443", "https://mall.example.com/"},
        {"https://mall.example.com:80/", "https://mall.example.com:80/"},
        {"http://mall.example.com:0080/", "http://mall.example.com/"},
        {"http://mall.example.com:08080/", "http://mall.example.com:8080/"},
        {"http://mall.example.com:/", "http://mall.example.com/"},
        {"http://mall.example.com:8x/", "http://mall.example.com:8x/"},
        {"http://mall.example.com?a=1", "http://mall.example.com/?a=1"},
        {"http://mall.example.com#Top", "http://mall.example.com/#Top"},
        {"http://User:PW@Mall.Example.com/", "http://User:PW@mall.example.com/"},
        {"http://[::1]:80/a", "http://[::1]/a"},
        {"http://[FE80::1]:8080", "http://[fe80::1]:8080/"},
        {"http://H\xB0\xA1.COM/", "http://h\xB0\xA1.com/"},
        {"http://", "http:///"},
        {"about:blank", "about:blank"},
        {"", ""},
        {"not an address", "not an address"},
        {"/home/user/imgGr.htm", "/home/user/imgGr.htm"},
        {"1http://x/", "1http://x/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanonicalUrl(c.input), c.expected) << c.input;
}

TEST(WebAddress, RequestAddressEscapesWhatCannotStandInIt)
{
    // Escapes use uppercase hex, so space, CR, LF, NUL, DEL and bytes above 0x7F become %XX, while
    // existing escapes, '+', quotes and angle brackets pass through. The NUL case is built with an
    // explicit length so the string keeps that byte.
    const Case cases[] = {
        {"  http://a/b?c=d \r\n", "http://a/b?c=d"},
        {"http://a/b?v=a b", "http://a/b?v=a%20b"},
        {"http://a/?v=x\r\nX-Injected: 1", "http://a/?v=x%0D%0AX-Injected:%201"},
        {std::string("http://a/?v=\0z", 14), "http://a/?v=%00z"},
        {"http://a/?v=\xEA\xB0\x80", "http://a/?v=%EA%B0%80"},
        {"http://a/?v=\x7F", "http://a/?v=%7F"},
        {"http://a/?v=%41&w=+&x=\"<>'", "http://a/?v=%41&w=+&x=\"<>'"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestUrl(c.input), c.expected) << c.input;
}

} // namespace
