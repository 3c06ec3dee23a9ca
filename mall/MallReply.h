#pragma once

#include "foundation/MD_Const.h"
#include "mall/MallReplyKind.h"
#include "mall/MallReplyText.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo {

// The readers of the mall's replies, one per kind. Each takes the reply as
// its raw CP949 bytes and gives back what it holds as plain records in UTF-8
// (NUL bytes dropped); none touches the database, a window or any state of
// its own, and none throws for any text. Values are read by the mall's tag
// rules (MallReplyText.h): a missing tag gives an empty value, and a value
// keeps at most kMaxValueBytes of the reply (MallReplyValues.h). Each stretch
// a reader reads values from (the reply, a group) is searched once for all
// of its tags. The reply must outlive a reader that walks it.

// A login reply.
struct LoginReply {
    // The result code (the value from "<BODY>" to "</RESULT_CODE>") begins
    // with "0000". A refused reply gives only user.Result_Msg.
    bool accepted = false;
    // RESULT_MSG in Result_Msg; when accepted also every other field of the
    // signed-in user, LoginOK true.
    TUserChk user;
    std::string text; // the whole reply
    std::array<std::string, 3> notices;
    std::array<std::string, 3> noticeUrls;
    // The value of each GOODS_CD group (the text up to and including a
    // "</GOODS_CD>") that is not empty, in the reply's order, as read (a
    // caller checks that a code is a number).
    std::vector<std::string> hubGoodsCodes;
    // IMG_PATH and BANNER_URL, counted only after the last "</GOODS_CD>".
    std::string bannerPath;
    std::string bannerUrl;
};
LoginReply ReadLoginReply(std::string_view reply);
// The sign-in's message (Result_Msg) when no login reply came that it could
// read in time.
inline constexpr char kNoLoginReplyMessage[] = "쇼핑몰에서 응답이 없습니다";

// The lines of a cart-list reply, one "</CART_GOODS>" group at a time. Each
// line's values are read from its own group, the text up to and including
// that closing tag, by the tag rules: a value missing from the group is
// empty, and none runs past the group's end. While the group holds "<BODY>",
// a line's User_Cart_Seq is the value from "<BODY>" to "</USER_CART_SEQ>".
class CartListReply {
public:
    explicit CartListReply(std::string_view reply)
        : m_text(reply)
    {
    }
    // The next line; nullopt once no group is left.
    std::optional<TCart_Goods> next();

private:
    MallReplyText m_text;
};

// A cart call's result.
struct CartResultReply {
    bool accepted = false; // Result_Code is "0000"
    // When refused, Result_Msg is made ready for the program's message box
    // (MallMessageLines.h).
    TCART result;
};
CartResultReply ReadCartResult(std::string_view reply);

// The items of a goods-info reply, one "</GOODS_INFO>" group at a time, each
// read from its own group like the cart list's lines.
class GoodsInfoReply {
public:
    explicit GoodsInfoReply(std::string_view reply)
        : m_text(reply)
    {
    }
    // The next item; nullopt once no group is left.
    std::optional<TGoods_List> next();

private:
    MallReplyText m_text;
};

} // namespace ordalo
