#include "mall/MallMessageLines.h"

#include <algorithm>
#include <string_view>

namespace ordalo {

std::string MallMessageLines(const std::string& message)
{
    constexpr auto npos = std::string::npos;
    // The message is `done` (no line feed, ends in "|") followed by the
    // untouched rest of the original from `rest` on, so "##" never spans the
    // two and the rest holds "##" exactly when its last one lies in it.
    const std::size_t lastHashes = message.rfind("##");
    std::string done;
    bool doneHasHashes = false;
    std::size_t rest = 0;
    auto hasHashes = [&] { return doneHasHashes || (lastHashes != npos && lastHashes >= rest); };
    while (hasHashes()) {
        const std::size_t lineFeed = message.find('\n', rest);
        if (lineFeed == npos)
            break;
        const std::string_view line(message.data() + rest, lineFeed - rest);
        doneHasHashes = doneHasHashes || line.find("##") != npos;
        done.append(line);
        done += '|';
        rest = std::min(lineFeed + 3, message.size());
    }
    std::string text = done + message.substr(rest);
    if (!hasHashes())
        return text;
    // No line feed is left: pass k leaves "|" followed by the text from byte
    // k + 1 on, until that tail holds no "##".
    const std::size_t passes = std::max<std::size_t>(1, text.rfind("##"));
    return "|" + text.substr(passes + 1);
}

} // namespace ordalo
