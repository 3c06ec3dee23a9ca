#pragma once

#include <string>
#include <string_view>

namespace ordalo {

// The questions asked before the cart deletes, in the message box's coloured
// form: each line behind its colour code, lines separated by "|".

// The question before deleting the current line: its product name and packing
// unit (each trimmed) and the question on three lines, each behind its colour
// code (the bytes 10, 14 and 0).
std::string CartLineDeleteQuestion(std::string_view goodsNm, std::string_view goodsUnit);

// The question before deleting the current supplier's cart: its name
// (trimmed) and the question on two lines behind the colour codes 10 and 0.
std::string SellerCartDeleteQuestion(std::string_view sellerNm);

} // namespace ordalo
