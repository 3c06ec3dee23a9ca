#pragma once

#include <string>
#include <string_view>

namespace ordalo {

// The questions asked before the cart deletes, in the message box's coloured
// form: each line behind its colour code, lines separated by "|".

// The question before deleting the current line: its product name and packing
// unit (each trimmed) and kCartLineDeleteWords on three lines, each behind its
// colour code (the bytes 10, 14 and 0).
std::string CartLineDeleteQuestion(std::string_view goodsNm, std::string_view goodsUnit);
inline constexpr char kCartLineDeleteWords[] = "위 장바구니 품목을 삭제하시겠습니까?";

// The question before deleting the current supplier's cart: its name
// (trimmed) and kSellerCartDeleteWords on two lines behind the colour codes
// 10 and 0.
std::string SellerCartDeleteQuestion(std::string_view sellerNm);
inline constexpr char kSellerCartDeleteWords[] = "위 거래처의 장바구니를 삭제하시겠습니까?";

// The questions before deleting the ticked lines of every supplier and the
// carts of the ticked suppliers: one plain line each.
inline constexpr char kTickedLinesDeleteQuestion[] = "선택된 장바구니 품목을 모두 삭제하시겠습니까?";
inline constexpr char kTickedSellersDeleteQuestion[] = "선택한 모든 거래처의 장바구니를 삭제하시겠습니까?";

} // namespace ordalo
