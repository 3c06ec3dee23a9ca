#pragma once

#include <string>
#include <string_view>

namespace ordalo::web {

// The mail address that a page hands to the desktop's mail program, cut down
// to what writes a mail and nothing else: the recipients and the fields
// subject, body, cc and bcc. Every other field (attach, attachment, file, to,
// in-reply-to, ...) goes, and so does a fragment: a mail program may attach a
// local file that a field names.
//
// address is a "mailto:" address in its encoded form. Fields are split at
// '&' only; a field's name is compared once its escapes are decoded, letter
// case ignored ("%61ttach" and "ATTACH" are attach), and written back in
// lower case.
//
// The address is written anew, so that no reading of it finds a field but
// these: neither one that splits it as it stands, nor one that decodes it
// (once or more) before it splits it, nor the command line that xdg-email
// writes for Thunderbird, where the decoded recipients, cc and bcc stand in
// quotes. Each kept part is decoded once and written back with every byte
// escaped but the letters, the digits, "-._~", '@' and, between the
// addresses of the recipients, cc and bcc, ','. What cannot be kept goes:
// the recipients end before a decoded '?', '&' or '#', which would start the
// fields or the fragment; from a value '&', '?' and '#' go, as well as '%',
// which would start an escape for a program that decodes again, and '\'',
// which would end a quoted value. Linear in the address.
std::string MailProgramAddress(std::string_view address);

} // namespace ordalo::web
