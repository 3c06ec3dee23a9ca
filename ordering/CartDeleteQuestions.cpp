#include "ordering/CartDeleteQuestions.h"

#include "foundation/Strings.h"

namespace ordalo {
namespace {

// The colour codes that open the lines of a question.
const std::string kFirstColour(1, '\x0A');
const std::string kSecondColour(1, '\x0E');
const std::string kQuestionColour(1, '\0');

} // namespace

std::string CartLineDeleteQuestion(std::string_view goodsNm, std::string_view goodsUnit)
{
    return kFirstColour + Trim(goodsNm) + "|" + kSecondColour + Trim(goodsUnit) + "|" + kQuestionColour
        + kCartLineDeleteWords;
}

std::string SellerCartDeleteQuestion(std::string_view sellerNm)
{
    return kFirstColour + Trim(sellerNm) + "|" + kQuestionColour + kSellerCartDeleteWords;
}

} // namespace ordalo
