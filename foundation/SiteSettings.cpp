/*
 * Loads the user's site settings from an INI file and hands them out by fixed keys. keyTable gives
 * every key its name in the file and its default. The constructor fills in the defaults. load
 * checks the file's owner, mode, type and size before reading it, and apply lays the [Site] lines
 * over the values. siteSettings loads the default file once, and every later call returns that
 * same object.
 */
#include "foundation/SiteSettings.h"

#include "foundation/MD_Const.h"
#include "foundation/Strings.h"
#include "platform/system/SettingsFolder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordalo {

namespace {

struct KeyInfo {
    SiteSettings::Key key;
    std::string_view name;
    std::string_view defaultValue;
};

// Every key, its name in the file and its default: the one place for them.
constexpr KeyInfo keyTable[] = {
    {SiteSettings::Key::MallUrl, "MallUrl", ""},           {SiteSettings::Key::ImageUrl, "ImageUrl", ""},
    {SiteSettings::Key::AgentUrl, "AgentUrl", ""},         {SiteSettings::Key::LegalUrl, "LegalUrl", ""},
    {SiteSettings::Key::MallDomain, "MallDomain", ""},     {SiteSettings::Key::FlashHost, "FlashHost", ""},
    {SiteSettings::Key::HelpPhone, "HelpPhone", ""},       {SiteSettings::Key::FtpHost, "FtpHost", ""},
    {SiteSettings::Key::FtpPort, "FtpPort", "20119"},      {SiteSettings::Key::FtpUser, "FtpUser", ""},
    {SiteSettings::Key::FtpPassword, "FtpPassword", ""},   {SiteSettings::Key::FilePublicKey, "FilePublicKey", ""},
    {SiteSettings::Key::MallTimeout, "MallTimeout", "30"}, {SiteSettings::Key::FtpTimeout, "FtpTimeout", "60"},
};
// Info indexes this table by the key's number, so the entries must stay in the enum's order; the
// assertion checks only the count.
static_assert(std::size(keyTable) == SiteSettings::keyCount);

constexpr int maxTimeoutSeconds = 24 * 60 * 60;

const KeyInfo& Info(SiteSettings::Key key)
{
    return keyTable[static_cast<std::size_t>(key)];
}

bool IsAddress(SiteSettings::Key key)
{
    using K = SiteSettings::Key;
    // Only these keys lose trailing slashes in apply; MallDomain and FtpHost keep theirs.
    return key == K::MallUrl || key == K::ImageUrl || key == K::AgentUrl || key == K::LegalUrl || key == K::FlashHost;
}

std::string ValueOfLine(std::string_view raw)
{
    std::string value = Trim(raw);
    // Strips one pair of surrounding quotes and keeps what lies between, inner blanks included: "a
    // b " keeps its trailing blank; a lone quote stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string Problem(const std::filesystem::path& file, const std::string& why)
{
    return "사이트 설정 파일을 쓰지 않습니다: " + file.string() + ": " + why;
}

} // namespace

SiteSettings::SiteSettings()
    : m_problem("사이트 설정 파일을 읽지 않았습니다")
{
    for (const KeyInfo& info : keyTable)
        m_values[static_cast<std::size_t>(info.key)] = std::string(info.defaultValue);
}

std::string_view SiteSettings::name(Key key)
{
    return Info(key).name;
}

std::string_view SiteSettings::defaultValue(Key key)
{
    return Info(key).defaultValue;
}

std::filesystem::path SiteSettings::defaultFile()
{
    const std::filesystem::path folder = SettingsFolder(kProgramName);
    return folder.empty() ? std::filesystem::path() : folder / "ordalo.conf";
}

int SiteSettings::seconds(Key key) const
{
    const std::string text = value(key);
    int seconds = 0;
    // from_chars takes no sign or blanks and fails on overflow; "90" gives 90, while "0", "90s" or
    // "86401" give the key's default (30 for MallTimeout).
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec == std::errc() && end == text.data() + text.size() && seconds > 0 && seconds <= maxTimeoutSeconds)
        return seconds;
    int fallback = 0;
    const std::string_view standard = defaultValue(key);
    // Both timeout defaults are digit strings, so this parse succeeds for them; a key with an
    // empty default would give 0.
    std::from_chars(standard.data(), standard.data() + standard.size(), fallback);
    return fallback;
}

int SiteSettings::mallTimeoutSeconds() const
{
    return seconds(Key::MallTimeout);
}

int SiteSettings::ftpTimeoutSeconds() const
{
    return seconds(Key::FtpTimeout);
}

void SiteSettings::apply(std::string_view text)
{
    // Drops a UTF-8 byte order mark so that the first line is still recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool inSite = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // A line starting with "[" but not ending with "]" is skipped and keeps the current
            // section; any other section name ends [Site]. Trim has already removed a trailing \r,
            // so CRLF files read the same.
            if (line.back() == ']')
                inSite = EqualsNoCase(Trim(std::string_view(line).substr(1, line.size() - 2)), "Site");
            continue;
        }
        // The first "=" splits the line, so a value may itself hold "=".
        const std::size_t equals = line.find('=');
        if (!inSite || equals == std::string::npos)
            continue;
        const std::string key = Trim(std::string_view(line).substr(0, equals));
        for (const KeyInfo& info : keyTable) {
            if (!EqualsNoCase(key, info.name))
                continue;
            std::string value = ValueOfLine(std::string_view(line).substr(equals + 1));
            if (IsAddress(info.key))
                while (!value.empty() && value.back() == '/')
                    value.pop_back();
            // A key given twice takes its last value; an empty value replaces the default with
            // empty.
            m_values[static_cast<std::size_t>(info.key)] = std::move(value);
        }
    }
}

SiteSettings SiteSettings::load(const std::filesystem::path& file)
{
    SiteSettings settings;
    if (file.empty()) {
        settings.m_problem = "사이트 설정 파일을 쓰지 않습니다: 설정 폴더가 없습니다 (HOME이 설정되지 않았습니다)";
        return settings;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO or device, which the regular-file check
    // then turns away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        settings.m_problem = Problem(
            file, errno == ENOENT ? "파일이 없습니다" : std::string("열 수 없습니다 (") + std::strerror(errno) + ")");
        return settings;
    }
    struct stat info {};
    std::string why;
    // The checks run in order, and the first that fails gives the reason; a file of another owner,
    // or with any group or other permission bit set, is never read.
    if (::fstat(fd, &info) != 0)
        why = std::string("파일 정보를 볼 수 없습니다 (") + std::strerror(errno) + ")";
    else if (!S_ISREG(info.st_mode))
        why = "일반 파일이 아닙니다";
    else if (info.st_uid != ::geteuid())
        why = "다른 사용자의 파일입니다";
    else if ((info.st_mode & 077) != 0)
        why = "다른 사용자가 읽거나 바꿀 수 있습니다 (파일 모드는 0600이어야 합니다)";
    else if (static_cast<std::uintmax_t>(info.st_size) > maxFileSize)
        why = "파일이 너무 큽니다";
    std::string text;
    if (why.empty()) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // Reads exactly the size fstat reported. A short read or an error before that many bytes
        // leaves done short, and the file is refused; anything added past that size is not read.
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        if (done != text.size())
            why = "읽을 수 없습니다";
    }
    ::close(fd);
    if (!why.empty()) {
        settings.m_problem = Problem(file, why);
        return settings;
    }
    settings.apply(text);
    // Only after a successful read does the problem text become empty, which is what loaded()
    // tests.
    settings.m_problem.clear();
    return settings;
}

const SiteSettings& siteSettings()
{
    // Initialised once, at the first call, as a function-local static; later changes to the file
    // are not seen.
    static const SiteSettings settings = SiteSettings::load(SiteSettings::defaultFile());
    return settings;
}

} // namespace ordalo
