#pragma once

#include "tools/mall/MallCart.h"
#include "tools/mall/MallCatalogue.h"

#include <string>
#include <vector>

namespace ordalo {

// The stand-in mall's replies in the mall's tag format, as CP949 bytes. They
// follow what the client's reader requires: the login reply's result code
// right after "<BODY>", no "<BODY>" before the first cart line, the banner
// fields after the hub goods list.
namespace MallReplyWriter {

struct User {
    std::string id, key, name, group, area, pharmacy, email;
};

// The addresses a login reply names: the banner's picture and link and the
// three notices' pages.
struct Links {
    std::string imgPath, bannerUrl;
    std::vector<std::string> noticeUrls;
};

// The mall's own pages at `base` (its own address) as the login reply's links.
Links MallLinks(const std::string& base);

std::string LoginReply(const User& user, const std::vector<std::string>& hubGoods, const Links& links,
                       bool withMessage);
std::string LoginRefusal(const std::string& message);
std::string CartList(const MallCart& cart, const MallCatalogue& catalogue);
std::string CartResult(const std::string& code, const std::string& message, const std::string& userCartSeq = "");
std::string GoodsInfo(const std::vector<const MallCatalogue::Offer*>& offers);

// The price the mall charges for an offer now: the special price while the
// offer has one, else its price.
std::string UnitPrice(const MallCatalogue::Offer& offer);

} // namespace MallReplyWriter
} // namespace ordalo
