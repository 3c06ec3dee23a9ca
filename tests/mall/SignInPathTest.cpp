#include "mall/MallPath.h"

#include <gtest/gtest.h>

namespace ordalo {
namespace {

// Plain IDs and passwords go out byte for byte; everything else as the
// percent-escapes of its CP949 bytes, so no value adds a parameter, ends the
// query or breaks the request line.
TEST(SignInPath, LoginPathEncodesTheValues)
{
    struct Case {
        const char* id;
        const char* password;
        const char* path;
    };
    const Case cases[] = {
        {"pharm01", "Secret9", "/cs/loginCkCs.do?userId=pharm01&userPwd=Secret9"},
        {"a-b.c_d~", "x", "/cs/loginCkCs.do?userId=a-b.c_d~&userPwd=x"},
        {"pharm01", "p&userId=admin", "/cs/loginCkCs.do?userId=pharm01&userPwd=p%26userId%3Dadmin"},
        {"a b+c", "100%#frag", "/cs/loginCkCs.do?userId=a%20b%2Bc&userPwd=100%25%23frag"},
        {"약국", "x\r\nHost: evil", "/cs/loginCkCs.do?userId=%BE%E0%B1%B9&userPwd=x%0D%0AHost%3A%20evil"},
        {"", "", "/cs/loginCkCs.do?userId=&userPwd="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginPath(c.id, c.password), c.path) << c.id << " / " << c.password;
}

// The reply is told by the start of the pane's address, literally: an
// address that merely holds the mall's sign-in address, or names the host
// otherwise, is no reply of the mall.
TEST(SignInPath, ReplyKindByTheStartOfTheAddress)
{
    const std::string mall = "http://127.0.0.1:8080";
    struct Case {
        std::string location;
        MallReplyKind kind;
    };
    const Case cases[] = {
        {mall + "/cs/loginCkCs.do?userId=a&userPwd=b", MallReplyKind::Login},
        {mall + "/cs/cart/cartList.do", MallReplyKind::CartList},
        {mall + "/cs/cart/cartList.do?x=1", MallReplyKind::CartList},
        {mall + "/", MallReplyKind::None},
        {mall + "/cs/loginCkCs.do", MallReplyKind::None},
        {"http://evil.test/?next=" + mall + "/cs/loginCkCs.do?userId=a", MallReplyKind::None},
        {"http://evil.test/" + mall + "/cs/cart/cartList.do", MallReplyKind::None},
        {"http://127.0.0.1:80801/cs/loginCkCs.do?userId=a", MallReplyKind::None},
        {"HTTP://127.0.0.1:8080/cs/loginCkCs.do?userId=a", MallReplyKind::None},
        {"", MallReplyKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneReplyKind(c.location, mall), c.kind) << c.location;
}

} // namespace
} // namespace ordalo
