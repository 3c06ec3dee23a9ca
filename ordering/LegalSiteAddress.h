#pragma once

#include <string>
#include <string_view>

namespace ordalo {

// Text as an address's query carries it: the CP949 bytes of the UTF-8 text,
// each byte other than an ASCII letter, a digit, "-", ".", "_" or "~" written
// as "%" and two upper-case hex digits, as a Korean browser sends it.
std::string PercentEncodedCp949(std::string_view utf8);

// The outside legal-service site's page for the signed-in user, opened in the
// outside browser: legalUrl + "/index.asp?memberid=" ... "&s_value=#" +
// mallDomain. The user's ID, name and e-mail address (from the mall's login
// reply) are percent-encoded, so that no value can change the query the site
// receives; the mall's domain (a setting) follows the literal "#" as it stands.
std::string LegalSiteUrl(const std::string& legalUrl, const std::string& userId, const std::string& userName,
                         const std::string& eMail, const std::string& mallDomain);

} // namespace ordalo
