#pragma once

#include <string>
#include <string_view>

namespace ordalo::web {

// The mail address that a page hands to the desktop's mail program, cut down
// to what writes a mail and nothing else: the recipients and the fields
// subject, body, cc and bcc, each exactly as it came (still encoded). Every
// other field (attach, attachment, file, to, in-reply-to, ...) goes, and so
// does a fragment: a mail program may attach a local file that a field names.
//
// address is a "mailto:" address in its encoded form. Fields are split at
// '&' only, so an encoded "%26" stays inside the value that holds it. A
// field's name is compared once its escapes are decoded, letter case
// ignored ("%61ttach" and "ATTACH" are attach). The recipients end before an
// encoded '?', which a mail program that decodes the address before it
// splits it would take for the start of the fields. Linear in the address.
std::string MailProgramAddress(std::string_view address);

} // namespace ordalo::web
