#include "refresh/VersionList.h"

#include "foundation/Base64.h"
#include "foundation/Cp949.h"
#include "foundation/FileNames.h"
#include "foundation/Numbers.h"
#include "foundation/Strings.h"
#include "refresh/TextLines.h"

namespace ordalo {

VersionEntry ParseVersionLine(std::string_view line)
{
    VersionEntry entry;
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) {
        entry.version = ReadWholeNumber<std::int32_t>(line).value_or(0);
        return entry;
    }
    entry.name = Trim(line.substr(0, first));
    const std::string_view rest = line.substr(first + 1);
    const std::size_t second = rest.find(',');
    entry.version = ReadWholeNumber<std::int32_t>(rest.substr(0, second)).value_or(0);
    if (second != std::string_view::npos)
        entry.deleteName = std::string(rest.substr(second + 1));
    return entry;
}

namespace {

bool isSafeName(const std::string& cp949)
{
    return IsBareFileName(cp949) && IsBareFileName(Cp949ToUtf8(cp949));
}

} // namespace

std::vector<VersionEntry> ReadVersionList(std::string_view bytes)
{
    std::vector<VersionEntry> entries;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        VersionEntry entry = ParseVersionLine(lines[i]);
        if (!isSafeName(entry.name) || (!entry.deleteName.empty() && !isSafeName(entry.deleteName)))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string RecordedVersionName(const VersionEntry& entry)
{
    return Base64Encode(entry.name);
}

std::string RecordedVersionValue(std::int32_t version)
{
    return Base64Encode(std::to_string(version));
}

std::int32_t RecordedVersion(std::string_view value)
{
    const std::optional<std::string> text = Base64Decode(value);
    return text ? ReadWholeNumber<std::int32_t>(*text).value_or(0) : 0;
}

} // namespace ordalo
