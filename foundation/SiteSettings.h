#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ordalo {

// The site settings the user supplies: addresses of the mall and its
// servers, the file server's account and the files' public key. They live in
// the INI file "ordalo.conf" of the settings folder, section [Site]:
//
//   [Site]
//   MallUrl=https://mall.example        ; scheme and host, no trailing "/"
//   FtpPassword=...
//
// Section and key names ignore letter case; blanks around a value are
// dropped and a value in double quotes is taken as it stands between them;
// lines starting with ";" or "#" are comments. A trailing "/" of an address
// is dropped.
//
// The values are secrets or close to it: nothing here logs or shows them,
// and a file that other users could read or change (any group or other
// permission bit, or another owner) is not used at all: the program then
// runs with the defaults and problem() says why.
class SiteSettings {
public:
    enum class Key {
        MallUrl,
        ImageUrl,
        AgentUrl,
        LegalUrl,
        MallDomain,
        FlashHost,
        HelpPhone,
        FtpHost,
        FtpPort,
        FtpUser,
        FtpPassword,
        FilePublicKey,
        MallTimeout,
        FtpTimeout,
    };
    static constexpr std::size_t keyCount = static_cast<std::size_t>(Key::FtpTimeout) + 1;

    // No file read: every key holds its default, and problem() says so.
    SiteSettings();

    // Reads `file`. A missing, unsafe or unreadable file gives the defaults
    // and a problem text; keys the file lacks keep their defaults.
    static SiteSettings load(const std::filesystem::path& file);

    // "ordalo.conf" in the settings folder.
    static std::filesystem::path defaultFile();

    // The key's name in the file and its default value.
    static std::string_view name(Key key);
    static std::string_view defaultValue(Key key);

    std::string value(Key key) const { return m_values[static_cast<std::size_t>(key)]; }

    // MallTimeout and FtpTimeout as whole numbers of seconds above 0 (and
    // at most a day), else their defaults.
    int mallTimeoutSeconds() const;
    int ftpTimeoutSeconds() const;

    // True when the file was read and used.
    bool loaded() const { return m_problem.empty(); }
    // Why the file was not used (Korean); empty when it was. Never holds a value.
    const std::string& problem() const { return m_problem; }

    // Reads the [Site] section of INI text over the values held.
    void apply(std::string_view iniText);

    // The largest file read.
    static constexpr std::uintmax_t maxFileSize = 1024 * 1024;

private:
    int seconds(Key key) const;

    std::array<std::string, keyCount> m_values;
    std::string m_problem;
};

// The program's settings, read from the default file at first use.
const SiteSettings& siteSettings();

} // namespace ordalo
