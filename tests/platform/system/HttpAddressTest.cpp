#include "platform/system/HttpAddress.h"

#include <gtest/gtest.h>

#include <string>

using ordalo::IsHttpAddress;

namespace {

struct AddressCase {
    std::string url;
    bool web;
};

// Only an address a browser loads from the web passes; anything that would
// read a local file, run a script or go to another program does not.
TEST(IsHttpAddress, OnlyWebAddressesWithAHost)
{
    const AddressCase cases[] = {
        {"http://mall.example", true},
        {"https://mall.example/bbs/customer/noticeList.do?tabFlag=Ordalo&noticeNo=1", true},
        {"HTTP://127.0.0.1:8080/x", true},
        {"hTtPs://user:pw@mall.example:443/", true},
        {"http://[::1]:80/", true},
        {"http://mall.example/공지 안내", true},
        {"", false},
        {"/home/pharm/.config/Ordalo/ordalo.conf", false},
        {"imgGr.htm", false},
        {"file:///etc/passwd", false},
        {"FILE://localhost/etc/passwd", false},
        {"javascript:fetch('file:///etc/passwd')", false},
        {"JavaScript:alert(1)", false},
        {" javascript:alert(1)", false},
        {"\thttp://mall.example/", false},
        {" http://mall.example/", false},
        {"java\tscript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"mailto:help@mall.example", false},
        {"smb://server/share", false},
        {"ftp://mall.example/", false},
        {"http:mall.example", false},
        {"http:/mall.example", false},
        {"http:\\\\mall.example", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://user@/x", false},
        {"http://:80/x", false},
        {"http://[/x", false},
        {"http://?q", false},
        {"http://\\etc\\passwd", false},
        {"httpx://mall.example", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(IsHttpAddress(c.url), c.web) << c.url;
}

} // namespace
