/*
 * Keeps name=value settings in one text file in the program's settings folder, one pair per line.
 * Names and values are percent-escaped for control bytes and '%', and names also for '='. Every
 * read or write loads the whole file through readAll, which parses it into Values. A write changes
 * one entry and replaces the file atomically with mode 0600. WriteRegValue and ReadRegValue build
 * a Registry on defaultFile for each call.
 */
#include "foundation/Registry.h"

#include "foundation/MD_Const.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/SettingsFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace ordalo {

namespace {

// Only a name needs its "=" escaped: the first "=" of a line ends the name.
enum class Part { Name, Value };

bool NeedsEscape(unsigned char byte, Part part)
{
    return byte < 0x20 || byte == 0x7F || byte == '%' || (byte == '=' && part == Part::Name);
}

void AppendEscaped(std::string& out, std::string_view bytes, Part part)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte, part)) {
            out += '%';
            out += hex[byte >> 4];
            // A newline byte 0x0A becomes "%0A", so a value never breaks its line.
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// nullopt for a broken escape or a byte that should have been escaped.
std::optional<std::string> Unescaped(std::string_view text, Part part)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (NeedsEscape(byte, part))
                return std::nullopt;
            out += text[i];
            continue;
        }
        // Two hex digits must follow the '%': "%4" at the end fails.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%3D" gives byte 0x3D, an '='.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace

Registry::Registry(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::filesystem::path Registry::defaultFile()
{
    const std::filesystem::path folder = SettingsFolder(kProgramName);
    // With no settings folder the path stays empty, and read and write then fail.
    return folder.empty() ? std::filesystem::path() : folder / "registry";
}

std::string Registry::format(const Values& values)
{
    std::string text;
    for (const auto& [name, value] : values) {
        AppendEscaped(text, name, Part::Name);
        text += '=';
        AppendEscaped(text, value, Part::Value);
        text += '\n';
    }
    return text;
}

Registry::Values Registry::parse(std::string_view text)
{
    Values values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Strips a CR so that CRLF line ends read the same as LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        // A line without '=' is skipped. A line whose name or value fails to unescape is dropped
        // too, and a later duplicate name overwrites an earlier one.
        if (equals == std::string_view::npos)
            continue;
        auto name = Unescaped(line.substr(0, equals), Part::Name);
        auto value = Unescaped(line.substr(equals + 1), Part::Value);
        if (name && value)
            values[std::move(*name)] = std::move(*value);
    }
    return values;
}

std::optional<Registry::Values> Registry::readAll() const
{
    if (m_file.empty())
        return std::nullopt;
    std::error_code ec;
    const auto status = std::filesystem::status(m_file, ec);
    // A missing file reads as no values, so the first write can create it.
    if (status.type() == std::filesystem::file_type::not_found)
        return Values();
    if (ec || status.type() != std::filesystem::file_type::regular)
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(m_file, ec);
    if (ec || size > maxFileSize)
        return std::nullopt;
    std::ifstream in(m_file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte more than expected tells a file that grew past the limit.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) > maxFileSize)
        return std::nullopt;
    // A file that shrank meanwhile is cut to the bytes actually read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text);
}

bool Registry::ensureFile() const
{
    if (m_file.empty() || !MakePrivateFolder(m_file.parent_path()))
        return false;
    // O_EXCL creates an empty file only when none exists; EEXIST counts as success, so an existing
    // file is never truncated.
    const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0 || errno == EEXIST;
}

std::optional<std::string> Registry::read(std::string_view name) const
{
    if (!ensureFile())
        return std::nullopt;
    const auto values = readAll();
    if (!values)
        return std::nullopt;
    const auto found = values->find(std::string(name));
    if (found == values->end())
        return std::nullopt;
    return found->second;
}

bool Registry::write(std::string_view name, std::string_view value) const
{
    auto values = readAll();
    // A file that cannot be read fails the write rather than being overwritten with this one pair.
    if (!values || !MakePrivateFolder(m_file.parent_path()))
        return false;
    (*values)[std::string(name)] = std::string(value);
    // The full text of every pair is rewritten, not appended.
    return WriteFileAtomically(m_file, format(*values), 0600);
}

} // namespace ordalo

bool WriteRegValue(const std::string& name, const std::string& value)
{
    return ordalo::Registry(ordalo::Registry::defaultFile()).write(name, value);
}

std::string ReadRegValue(const std::string& name)
{
    // A missing name, an unreadable file or a failed create all give the empty string.
    return ordalo::Registry(ordalo::Registry::defaultFile()).read(name).value_or(std::string());
}
