#include "mall/ReaderState.h"
#include "mall/MallReplyText.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

using namespace std::string_literals;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct HostileCase {
    const char* name;
    int kind;
    std::string bytes;
    std::function<void(ReaderState&)> check;
};

// Replies that no sane mall sends: the reader must neither crash nor let
// them change what a statement does, nor lose the local tables.
TEST(MallReply, HostileRepliesNeitherCrashNorReachTheStatements)
{
    const std::string loginHead = "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG>";
    const std::vector<HostileCase> cases = {
        {"empty reply, login", 1, "", [](ReaderState& s) { EXPECT_EQ(s.user.Result_Msg, ""); }},
        {"empty reply, cart list", 2, "", [](ReaderState& s) { EXPECT_EQ(s.refreshedSellers.size(), 1u); }},
        {"empty reply, cart result", 3, "", [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Code, ""); }},
        {"truncated closing tag", 2, "<CART_GOODS><USER_CART_SEQ>1</USER_CART_SEQ></CART_GOO",
         [](ReaderState& s) { EXPECT_EQ(s.cartColumn("GOODS_CD"), ""); }},
        {"truncated opening tag at the very end", 3, "<RESULT_CODE>0000</RESULT_CODE><RESULT_MSG",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, ""); }},
        {"closing tag alone at the very start", 3, "</RESULT_CODE>",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Code, ""); }},
        {"reply shorter than the opening tag", 3, "ab</RESULT_MSG>",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, ""); }},
        {"statement text in a number position", 2,
         "<USER_CART_SEQ>1); Delete From Goods_Info; --</USER_CART_SEQ><GOODS_CD>1</GOODS_CD><ORDER_QTY>1</ORDER_QTY>"
         "<LAST_PRICE>1</LAST_PRICE><SELLER_CD>1</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL>"
         "</CART_GOODS>",
         [](ReaderState& s) {
             EXPECT_TRUE(s.db.executed.empty());
             EXPECT_EQ(s.db.value("Select Count(*) From Goods_Info"), "5");
         }},
        {"statement text in a text position", 2,
         "<USER_CART_SEQ>1</USER_CART_SEQ><GOODS_CD>1</GOODS_CD><ORDER_QTY>1</ORDER_QTY><LAST_PRICE>1</LAST_PRICE>"
         "<SELLER_CD>1</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL>"
         "<GOODS_NM>x'); Delete From Goods_Info; --</GOODS_NM></CART_GOODS>",
         [](ReaderState& s) {
             EXPECT_EQ(s.cartColumn("Goods_NM"), "x'); Delete From Goods_Info; --");
             EXPECT_EQ(s.db.value("Select Count(*) From Goods_Info"), "5");
         }},
        {"statement text as a hub goods code", 1,
         loginHead + "<GOODS_CD>1000000001 Or 1=1</GOODS_CD><GOODS_CD>0x10</GOODS_CD>",
         [](ReaderState& s) {
             EXPECT_EQ(s.monoMarked(), "");
             EXPECT_TRUE(s.monoGoodsCodes.empty());
         }},
        {"status with quotes and a NUL byte", 4,
         "<GOODS_INFO><GOODS_CD>1000000001</GOODS_CD><GOODS_CNT>1</GOODS_CNT><GOODS_SALES_TYPE>0"
         "</GOODS_SALES_TYPE><LAST_PRICE>5</LAST_PRICE><GOODS_STATUS>0'\0'1</GOODS_STATUS></GOODS_INFO>"s,
         [](ReaderState& s) {
             EXPECT_EQ(s.db.value("Select Goods_Status From Goods_Info Where Goods_CD = 1000000001"), "0''1");
         }},
        {"NUL bytes in a message", 3,
         "<RESULT_CODE>9\0</RESULT_CODE><RESULT_MSG>a\0b</RESULT_MSG>"s,
         [](ReaderState& s) {
             EXPECT_EQ(s.cartResult.Result_Code, "9");
             EXPECT_EQ(s.cartResult.Result_Msg, "ab");
         }},
        {"bytes that are no CP949", 2,
         "<CART_GOODS><USER_CART_SEQ>1</USER_CART_SEQ><GOODS_CD>1</GOODS_CD><ORDER_QTY>1</ORDER_QTY><LAST_PRICE>1"
         "</LAST_PRICE><SELLER_CD>1</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL><GOODS_NM>\xFF\x80"
         "\xC7</GOODS_NM></CART_GOODS>",
         [](ReaderState& s) { EXPECT_EQ(s.cartColumn("Goods_NM"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); }},
        {"a CP949 character split by the ## rewrite", 3,
         "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>##\xC7\xD1\xB1##</RESULT_MSG>",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg.substr(0, 1), "|"); }},
        {"many closing tags without values", 1, loginHead + repeated("</GOODS_CD>", 50000),
         [](ReaderState& s) {
             EXPECT_TRUE(s.monoEnabled); // the first pass reads from byte 10 on: no opening tag
             EXPECT_TRUE(s.db.executed.empty());
         }},
        {"many groups sharing one far value", 4,
         repeated("</GOODS_INFO>", 50000) + "<GOODS_SALES_TYPE>2</GOODS_SALES_TYPE>",
         [](ReaderState& s) {
             EXPECT_EQ(s.goodsList.Goods_Sales_Type, "2");
             EXPECT_TRUE(s.db.executed.empty());
         }},
        {"one huge value", 3, "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>" + repeated("\xC7\xD1", 1 << 20) + "</RESULT_MSG>",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg.size(), std::size_t(3) * (1 << 20)); }},
        {"huge message of ## pairs", 3, "<RESULT_CODE>1</RESULT_CODE><RESULT_MSG>" + repeated("\n##", 3000) + "</RESULT_MSG>",
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, std::string(3000, '|')); }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderState state;
        EXPECT_NO_THROW(state.readBytes(c.kind, c.bytes));
        c.check(state);
        EXPECT_EQ(state.db.value("Select Count(*) From Goods_Info"), "5");
    }
}

// The cut and the searches only move forward: a value is always taken from
// what is left after the last cut.
TEST(MallReplyText, GroupsAreReadFromWhatFollowsTheCut)
{
    MallReplyText text("<A>1</A></G><A>2</A></G><B>3</B>");
    EXPECT_EQ(text.value("A"), "1");
    EXPECT_EQ(text.value("B"), "3");
    text.cutAfter("</G>");
    EXPECT_EQ(text.value("A"), "2");
    text.cutAfter("</G>");
    EXPECT_EQ(text.value("A"), "");
    EXPECT_FALSE(text.contains("</G>"));
    EXPECT_EQ(text.value("B"), "3");
    text.cutAfter("</G>");
    EXPECT_EQ(text.remaining(), "");
    EXPECT_EQ(text.value("B"), "");
}

} // namespace
} // namespace ordalo::test
