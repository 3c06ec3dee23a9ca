#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The program's own key of text values, kept in a file of its own (by
// default "registry" in the settings folder). Any byte string is a valid
// value name or value, the empty name too.
//
// The file holds one "name=value" line per value, sorted by name. In both
// name and value the bytes 0x00-0x1F, 0x7F and "%" (in the name "=" too) are
// written as "%" and two hex digits; everything else stands as it is, so
// base64 values read as they are ("KUAD=MQ=="). A reader skips lines
// it cannot understand; a file it cannot read at all (too big, not a file,
// no right to read) is left alone and every write fails. Writes replace the
// whole file atomically, readable and writable by its owner only (0600).
class Registry {
public:
    using Values = std::map<std::string, std::string>;

    explicit Registry(std::filesystem::path file);

    // "registry" in the settings folder.
    static std::filesystem::path defaultFile();

    // Writes (or replaces) a value; true when the file now holds it.
    bool write(std::string_view name, std::string_view value) const;

    // The value, nullopt when it is missing or the file cannot be read. A
    // missing file is made (empty), as the key is made when missing.
    std::optional<std::string> read(std::string_view name) const;

    // Every value of the file; nullopt when the file cannot be read (a
    // missing file reads as empty).
    std::optional<Values> readAll() const;

    static std::string format(const Values& values);
    static Values parse(std::string_view text);

    // The largest file the store reads.
    static constexpr std::uintmax_t maxFileSize = 8 * 1024 * 1024;

private:
    bool ensureFile() const;

    std::filesystem::path m_file;
};

} // namespace ordalo
