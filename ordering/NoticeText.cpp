#include "ordering/NoticeText.h"

namespace ordalo {

std::string TickerCaption(std::string_view notice)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(notice[i]) & 0xC0) != 0x80 && chars++ == kMaxTickerChars)
            return std::string(notice.substr(0, i)) + "…";
    }
    return std::string(notice);
}

} // namespace ordalo
