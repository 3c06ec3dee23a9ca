#include "ordering/CartAmounts.h"

namespace ordalo {

std::optional<std::int64_t> LineAmount(std::int64_t quantity, std::int64_t price)
{
    std::int64_t amount = 0;
    if (__builtin_mul_overflow(quantity, price, &amount))
        return std::nullopt;
    return amount;
}

std::string OrderPossibleText(double priceT, double priceS)
{
    return priceT >= priceS ? "가능" : "불가";
}

} // namespace ordalo
