#pragma once

#include <string>
#include <string_view>

namespace ordalo {

// Text as it may stand in HTML, inside a double-quoted attribute value or
// between elements: "&", "<", ">" and '"' written as character references.
std::string HtmlText(std::string_view text);

} // namespace ordalo
