/*
 * Reads one file's section of the schema.ini beside it into a TextFileLayout. ReadSchemaIni finds
 * the ini with letter case ignored, reads at most 1 MiB of it, refuses NUL bytes and converts it
 * from CP949 to UTF-8. It then walks the text line by line and applies only lines inside the
 * section whose bracketed name equals the file name. ColNameHeader and Format set the layout
 * directly. Col<n> keys are gathered in a map by number and, after the walk, turned into an
 * ordered name list that must run 1, 2, 3 without gaps.
 */
#include "refresh/SchemaIni.h"

#include "foundation/Cp949.h"
#include "foundation/FileNames.h"
#include "foundation/Strings.h"

#include <fstream>
#include <map>
#include <strings.h>

namespace ordalo {
namespace {

// A schema.ini describes a handful of files in a few lines; anything larger is
// not one and is not read into memory.
constexpr std::size_t kMaxSchemaIniBytes = 1 << 20;
// Col numbers above this are refused, so the digit loop stops early instead of growing the int
// further.
constexpr int kMaxColumnNumber = 4096;

bool readBounded(const std::filesystem::path& file, std::string& bytes, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.filename().string() + " 파일을 읽을 수 없습니다";
        return false;
    }
    // Asking for one byte more than the limit tells a file of exactly kMaxSchemaIniBytes from a
    // larger one: only the larger fills the extra byte.
    bytes.resize(kMaxSchemaIniBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxSchemaIniBytes) {
        error = file.filename().string() + " 파일이 너무 큽니다";
        return false;
    }
    return true;
}

// "Col12" -> 12; 0 when the key is not a column key.
int columnNumber(const std::string& key)
{
    // At least one character must follow 'Col', so a bare 'Col' key is not a column key; the
    // prefix match ignores letter case.
    if (key.size() < 4 || strncasecmp(key.c_str(), "Col", 3) != 0)
        return 0;
    int number = 0;
    for (std::size_t i = 3; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return 0;
        number = number * 10 + (key[i] - '0');
        // -1 marks a number too large, which the caller reports as an error; this is distinct from
        // 0, which makes a key such as Col1a silently ignored.
        if (number > kMaxColumnNumber)
            return -1;
    }
    return number;
}

// The name part of `"Goods CD" Text Width 10` or `Goods_CD Long`.
std::string columnName(const std::string& value)
{
    if (!value.empty() && value[0] == '"') {
        const std::size_t close = value.find('"', 1);
        // An unclosed quote yields an empty name, which the caller refuses; '"Goods CD" Text'
        // yields 'Goods CD'.
        return close == std::string::npos ? std::string() : value.substr(1, close - 1);
    }
    // Without quotes the name ends at the first space or tab, and a value with neither is taken
    // whole.
    return value.substr(0, value.find_first_of(" \t"));
}

bool applyFormat(const std::string& value, TextFileLayout& layout, std::string& error)
{
    if (EqualsNoCase(value, "CSVDelimited")) {
        layout.delimiter = ',';
        return true;
    }
    if (EqualsNoCase(value, "TabDelimited")) {
        layout.delimiter = '\t';
        return true;
    }
    // Delimited(x): one ASCII character that cannot be mistaken for a quote,
    // a line end or part of a Korean character's lead byte.
    if (value.size() == 12 && strncasecmp(value.c_str(), "Delimited(", 10) == 0 && value[11] == ')') {
        // The value has exactly 12 characters here, so index 10 is the one character between the
        // parentheses.
        const unsigned char c = static_cast<unsigned char>(value[10]);
        if (c != 0 && c < 0x80 && c != '"' && c != '\r' && c != '\n') {
            layout.delimiter = static_cast<char>(c);
            return true;
        }
    }
    error = "schema.ini: \"" + value + "\" 형식은 지원하지 않습니다";
    return false;
}

} // namespace

bool ReadSchemaIni(const std::filesystem::path& folder, std::string_view fileName, TextFileLayout& layout,
                   std::string& error)
{
    // The layout is reset first, so a success without a matching section leaves the defaults.
    layout = TextFileLayout();
    error.clear();
    const std::optional<std::filesystem::path> ini = FindFileNoCase(folder, "schema.ini");
    std::error_code ec;
    // A missing or non-regular schema.ini is not an error: the default layout stands.
    if (!ini || !std::filesystem::is_regular_file(*ini, ec))
        return true;
    std::string bytes;
    if (!readBounded(*ini, bytes, error))
        return false;
    // No name or setting holds a NUL byte, and the trim would hide one.
    if (bytes.find('\0') != std::string::npos) {
        error = "schema.ini: 0 바이트가 들어 있습니다";
        return false;
    }
    // The whole text is converted after the NUL check, so section names compare in UTF-8 against
    // fileName.
    const std::string text = Cp949ToUtf8(bytes);
    const std::string wanted(fileName);

    std::map<int, std::string> columns;
    bool inSection = false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(std::string_view(text).substr(begin, end - begin));
        begin = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            // Each section header decides inSection again, so lines under another file's section
            // are ignored; a '[' line without a closing ']' also ends the section.
            inSection = line.back() == ']' && EqualsNoCase(Trim(line.substr(1, line.size() - 2)), wanted);
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines before any matching section, and lines without '=', are skipped silently.
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (EqualsNoCase(key, "ColNameHeader")) {
            if (!EqualsNoCase(value, "True") && !EqualsNoCase(value, "False")) {
                error = "schema.ini: ColNameHeader 값은 True 또는 False여야 합니다";
                return false;
            }
            layout.colNameHeader = EqualsNoCase(value, "True");
        } else if (EqualsNoCase(key, "Format")) {
            if (!applyFormat(value, layout, error))
                return false;
        } else if (const int number = columnNumber(key); number != 0) {
            const std::string name = Trim(columnName(value));
            if (number < 0 || name.empty()) {
                error = "schema.ini: " + key + " 열 설정이 올바르지 않습니다";
                return false;
            }
            columns[number] = name;
        }
    }
    // The map iterates in number order, so a gap shows as the first number that differs: Col1,
    // Col2, Col4 fails, naming Col3.
    int expected = 1;
    for (const auto& [number, name] : columns) {
        if (number != expected++) {
            error = "schema.ini: Col" + std::to_string(expected - 1) + " 항목이 없습니다";
            return false;
        }
        layout.columnNames.push_back(name);
    }
    return true;
}

} // namespace ordalo
