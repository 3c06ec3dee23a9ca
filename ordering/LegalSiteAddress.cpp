#include "ordering/LegalSiteAddress.h"

#include "foundation/Cp949.h"

namespace ordalo {

std::string PercentEncodedCp949(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : Utf8ToCp949(utf8)) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string LegalSiteUrl(const std::string& legalUrl, const std::string& userId, const std::string& userName,
                         const std::string& eMail, const std::string& mallDomain)
{
    return legalUrl + "/index.asp?memberid=" + PercentEncodedCp949(userId) + "&membername="
        + PercentEncodedCp949(userName) + "&memberemail=" + PercentEncodedCp949(eMail) + "&s_value=#" + mallDomain;
}

} // namespace ordalo
