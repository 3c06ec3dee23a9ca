#pragma once

#include <string>

namespace ordalo {

// A refused cart call's message made ready for the program's message box:
// while the message holds "##", its first line feed and the two bytes after
// it become "|" (the box's line separator), or, with no line feed left, its
// first two bytes do. Works on the CP949 bytes and takes time linear in the
// message's length, however many passes the rule makes.
std::string MallMessageLines(const std::string& message);

} // namespace ordalo
