#pragma once

#include <string>
#include <string_view>

namespace ordalo::web {

// A received page as the original browser control handed out its document:
// every element name in upper case ("<body>" becomes "<BODY>", "</result_code>"
// becomes "</RESULT_CODE>"), and every other byte as received: text,
// attributes, comments, the doctype, script and style content, and bytes that
// are no valid text in any encoding. Unmatched and stray tags stay where they
// stand. Runs in one pass over the bytes, whatever they hold.
std::string UpperCaseTagNames(std::string_view page);

} // namespace ordalo::web
