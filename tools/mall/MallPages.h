#pragma once

#include "tools/mall/MallCart.h"
#include "tools/mall/MallCatalogue.h"

#include <string>

namespace ordalo {

// The stand-in mall's web pages, as CP949 bytes: plain HTML that the
// client's browser panes show and its tests look into.
namespace MallPages {

std::string Start();
std::string Popup();
std::string Detail(const MallCatalogue& catalogue, const std::string& goodsCd, bool hubGoods);
// The cart page with the buy button picture from `imageHost`; without a
// session it asks to sign in and has no buy button.
std::string Cart(const MallCart* cart, const MallCatalogue& catalogue, const std::string& imageHost);
std::string OrderComplete();
std::string Join();
// The outside legal-service site's entry page, showing the values it was
// given (CP949 bytes, as a Korean browser sends them).
std::string LegalService(const std::string& memberId, const std::string& memberName, const std::string& memberEmail,
                         const std::string& sValue);
std::string Refused(const std::string& message);
// The title of a page of the top bar or its menus; empty when the path is
// none of them.
std::string TopBarTitle(const std::string& path);
std::string TopBar(const std::string& title, const std::string& query);
std::string NotFound();

// A one-pixel orange picture in the GIF format, opaque, for the buy button
// and the banner: stretched, each shows as an orange box where it stands.
const std::string& Picture();

} // namespace MallPages
} // namespace ordalo
