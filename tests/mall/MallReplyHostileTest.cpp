/*
 * Feeds byte strings that no sane mall sends to every reply reader at once, through AllKinds. Each
 * case then checks only the records that matter to it: empty or truncated tags, NUL bytes, bytes
 * that are not CP949, huge values and tens of thousands of groups. The last test shows that
 * MallReplyText only moves forward: each group is taken from what follows the previous cut.
 */
#include "ReadAll.h"
#include "foundation/Cp949.h"
#include "mall/MallReply.h"
#include "mall/MallReplyText.h"
#include "mall/MallReplyValues.h"
#include "support/RepeatedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

// Every reader of every kind over one reply, as records.
struct AllKinds {
    // Runs all four readers on the same bytes, so each reader must cope with replies meant for the
    // others.
    explicit AllKinds(const std::string& bytes)
        : login(ReadLoginReply(bytes))
        , cart(ReadCartResult(bytes))
        , lines(readAll<CartListReply>(bytes))
        , items(readAll<GoodsInfoReply>(bytes))
    {
    }
    LoginReply login;
    CartResultReply cart;
    std::vector<TCart_Goods> lines;
    std::vector<TGoods_List> items;
};

// Replies that no sane mall sends: every reader takes them without crashing
// and without taking long, and hands back bounded, valid UTF-8 records.
TEST(MallReply, HostileRepliesGiveSaneRecords)
{
    // In a login reply the code follows "<BODY>" instead of an opening result-code tag.
    const std::string loginHead = "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG>";
    struct HostileCase {
        const char* name;
        std::string bytes;
        std::function<void(const AllKinds&)> check;
    };
    const std::vector<HostileCase> cases = {
        {"empty reply", "",
         [](const AllKinds& r) {
             // An empty reply gives an unaccepted login and empty values and lists everywhere.
             EXPECT_FALSE(r.login.accepted);
             EXPECT_EQ(r.login.user.Result_Msg, "");
             EXPECT_EQ(r.cart.result.Result_Code, "");
             EXPECT_TRUE(r.lines.empty());
             EXPECT_TRUE(r.items.empty());
         }},
        {"truncated closing tag", "<CART_GOODS><USER_CART_SEQ>1</USER_CART_SEQ></CART_GOO",
         [](const AllKinds& r) { EXPECT_TRUE(r.lines.empty()); }},
        {"truncated opening tag at the very end", "<RESULT_CODE>0000</RESULT_CODE><RESULT_MSG",
         [](const AllKinds& r) {
             // The code 0000 is read, so the result is accepted, while the message tag cut off at
             // the end gives an empty message.
             EXPECT_TRUE(r.cart.accepted);
             EXPECT_EQ(r.cart.result.Result_Msg, "");
         }},
        {"closing tag alone at the very start", "</RESULT_CODE>",
         [](const AllKinds& r) { EXPECT_EQ(r.cart.result.Result_Code, ""); }},
        {"reply shorter than the opening tag", "ab</RESULT_MSG>",
         [](const AllKinds& r) { EXPECT_EQ(r.cart.result.Result_Msg, ""); }},
        {"quotes and a NUL byte in a value",
         "<GOODS_INFO><GOODS_CD>1000000001</GOODS_CD><GOODS_STATUS>0'\0'1</GOODS_STATUS></GOODS_INFO>"s,
         [](const AllKinds& r) {
             ASSERT_EQ(r.items.size(), 1u);
             // The NUL byte is dropped and the quotes are kept, so "0'\0'1" reads as "0''1".
             EXPECT_EQ(r.items[0].Goods_Status, "0''1");
         }},
        {"NUL bytes in a message", "<RESULT_CODE>9</RESULT_CODE><RESULT_MSG>a\0b</RESULT_MSG>"s,
         [](const AllKinds& r) {
             EXPECT_EQ(r.cart.result.Result_Code, "9");
             EXPECT_EQ(r.cart.result.Result_Msg, "ab");
         }},
        {"a result code of 0000 and a NUL byte", "<RESULT_CODE>0000\0</RESULT_CODE><RESULT_MSG>x\n##y</RESULT_MSG>"s,
         [](const AllKinds& r) {
             // A NUL byte after 0000 empties the code and makes the reply a refusal, while the
             // message is still rewritten from "x\n##y" to "x|y".
             EXPECT_FALSE(r.cart.accepted);
             EXPECT_EQ(r.cart.result.Result_Code, "");
             EXPECT_EQ(r.cart.result.Result_Msg, "x|y") << "read as a refusal";
         }},
        {"a login result code of 0000 and a NUL byte", "<BODY>0000\0</RESULT_CODE><RESULT_MSG>no</RESULT_MSG>"s,
         [](const AllKinds& r) {
             EXPECT_FALSE(r.login.accepted);
             EXPECT_EQ(r.login.user.Result_Msg, "no");
         }},
        {"a NUL byte before a login result code of 0000",
         "<BODY>\0"
         "0000</RESULT_CODE><RESULT_MSG>no</RESULT_MSG>"s,
         [](const AllKinds& r) { EXPECT_FALSE(r.login.accepted); }},
        {"bytes that are no CP949", "<CART_GOODS><GOODS_NM>\xFF\x80\xC7</GOODS_NM></CART_GOODS>",
         [](const AllKinds& r) {
             ASSERT_EQ(r.lines.size(), 1u);
             // Each of the three bytes comes out as one UTF-8 replacement character.
             EXPECT_EQ(r.lines[0].Goods_NM, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
         }},
        {"a CP949 character split by the ## rewrite",
         "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>##\xC7\xD1\xB1##</RESULT_MSG>",
         [](const AllKinds& r) { EXPECT_EQ(r.cart.result.Result_Msg.substr(0, 1), "|"); }},
        {"many closing tags without values", loginHead + RepeatedText("</GOODS_CD>", 50000),
         [](const AllKinds& r) {
             // The first pass reads from byte 10 on (no opening tag); the
             // others are empty and list nothing.
             EXPECT_EQ(r.login.hubGoodsCodes.size(), 1u);
         }},
        {"a long login reply whose values have no opening tags",
         "<BODY>0000</RESULT_CODE>" + std::string(100000, 'x')
             + "</USER_KEY></USER_ID></USER_NM></USER_GROUP_CD></PAY_FORM></SSO_SITE></GOODS_LIST_VIEW_TYPE>"
               "</OBJECT_DETAIL_CD></PHARMACY_NAME></EMAIL></NOTICE1></NOTICE2></NOTICE3></NOTICE1_URL>"
               "</NOTICE2_URL></NOTICE3_URL></RESULT_MSG></GOODS_CD></IMG_PATH></BANNER_URL>",
         [](const AllKinds& r) {
             // Each value runs from near the start to its closing tag, and
             // keeps no more than the longest value.
             const TUserChk& u = r.login.user;
             // Every login value whose closing tag is far from any opening tag is cut to
             // kMaxValueBytes.
             for (const std::string* value :
                  {&u.User_Key, &u.User_ID, &u.User_NM, &u.User_Group_CD, &u.Pay_Form, &u.SSO_Site,
                   &u.Goods_List_View_Type, &u.Object_Detail_CD, &u.Pharmacy_Name, &u.EMail, &u.Result_Msg,
                   &r.login.notices[0], &r.login.notices[2], &r.login.noticeUrls[1]})
                 EXPECT_EQ(value->size(), kMaxValueBytes);
             ASSERT_EQ(r.login.hubGoodsCodes.size(), 1u);
             EXPECT_EQ(r.login.hubGoodsCodes[0].size(), kMaxValueBytes);
             // The banner path stays empty even though its closing tag is present.
             EXPECT_EQ(r.login.bannerPath, "");
         }},
        {"many groups and one value after the last of them",
         RepeatedText("</GOODS_INFO>", 50000) + "<GOODS_SALES_TYPE>2</GOODS_SALES_TYPE>",
         [](const AllKinds& r) {
             // The 50000 groups are all listed, and the value after the last one belongs to none
             // of them.
             ASSERT_EQ(r.items.size(), 50000u);
             EXPECT_EQ(r.items.back().Goods_Sales_Type, "") << "no group holds it";
         }},
        {"many lines without opening tags before one far closing tag",
         RepeatedText("</CART_GOODS>", 80000) + "</GOODS_NM>",
         [](const AllKinds& r) {
             ASSERT_EQ(r.lines.size(), 80000u);
             for (const TCart_Goods& line : r.lines)
                 ASSERT_EQ(line.Goods_NM, "") << "a value never runs past its own line";
         }},
        {"many goods items without opening tags before far closing tags",
         RepeatedText("</GOODS_INFO>", 40000) + "</GOODS_CD></LAST_PRICE></GOODS_STATUS>",
         [](const AllKinds& r) {
             ASSERT_EQ(r.items.size(), 40000u);
             EXPECT_EQ(r.items.front().Goods_CD, "");
             EXPECT_EQ(r.items.back().Last_Price, "");
         }},
        {"many opening tags each closed far away",
         RepeatedText("<GOODS_NM>x</CART_GOODS>", 40000) + "</GOODS_NM></CART_GOODS>",
         [](const AllKinds& r) {
             // The 40000 groups plus the text closed by the final tag make 40001 lines, and in
             // each one the GOODS_NM closing tag lies outside the line.
             ASSERT_EQ(r.lines.size(), 40001u);
             EXPECT_EQ(r.lines.front().Goods_NM, "");
             EXPECT_EQ(r.lines.back().Goods_NM, "") << "its opening tag is missing and it starts past its end";
         }},
        {"one huge value, kept up to the longest value",
         "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>" + RepeatedText("\xC7\xD1", 1 << 20) + "</RESULT_MSG>",
         [](const AllKinds& r) {
             // The value is cut to kMaxValueBytes bytes, which is kMaxValueBytes / 2 two-byte
             // pairs, before it is converted.
             EXPECT_EQ(r.cart.result.Result_Msg, Cp949ToUtf8(RepeatedText("\xC7\xD1", kMaxValueBytes / 2)));
         }},
        {"huge message of ## pairs, kept up to the longest value",
         "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>a" + RepeatedText("\n##", 3000) + "</RESULT_MSG>",
         [](const AllKinds& r) {
             // The leading "a" stays, followed by one bar per whole "\n##" that fits within
             // kMaxValueBytes.
             EXPECT_EQ(r.cart.result.Result_Msg, "a" + std::string((kMaxValueBytes - 1) / 3, '|'));
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(AllKinds(c.bytes));
    }
}

// The cut and the searches only move forward: a group is always taken from
// what is left after the last cut.
TEST(MallReplyText, GroupsAreTakenFromWhatFollowsTheCut)
{
    // Two groups ending in "</G>" are followed by a tail that has no group end.
    MallReplyText text("<A>1</A></G><A>2</A></G><B>3</B>");
    EXPECT_EQ(text.group("</G>"), "<A>1</A></G>");
    text.cutAfter("</G>");
    EXPECT_EQ(text.group("</G>"), "<A>2</A></G>");
    text.cutAfter("</G>");
    // With no "</G>" left, group returns the whole rest of the text.
    EXPECT_FALSE(text.contains("</G>"));
    EXPECT_EQ(text.group("</G>"), "<B>3</B>");
    text.cutAfter("</G>");
    // Cutting after a tag that is absent empties the text.
    EXPECT_EQ(text.remaining(), "");
}

} // namespace
} // namespace ordalo::test
