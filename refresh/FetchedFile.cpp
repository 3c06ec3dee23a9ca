#include "refresh/FetchedFile.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ordalo {
namespace fs = std::filesystem;

namespace {

// The temporary names of the writers, each a prefix and the number of
// characters its writer fills in: mkstemp's six letters and digits, the
// unzip library's eight hexadecimal digits.
struct TemporaryName {
    std::string_view prefix;
    std::size_t filled;
    bool hexadecimal;
};
constexpr TemporaryName kTemporaryNames[] = {
    {".download-", 6, false}, // TNMFTP::Download
    {".install-", 6, false},  // FileServerUpdate, a listed file copied into place
    {".unzdll-", 8, true},    // the unzip library, an entry being extracted
};

bool isTemporaryName(std::string_view name)
{
    return std::any_of(std::begin(kTemporaryNames), std::end(kTemporaryNames), [name](const TemporaryName& kind) {
        if (name.size() != kind.prefix.size() + kind.filled || name.substr(0, kind.prefix.size()) != kind.prefix)
            return false;
        const std::string_view filled = name.substr(kind.prefix.size());
        return std::all_of(filled.begin(), filled.end(), [&kind](char c) {
            const auto b = static_cast<unsigned char>(c);
            return kind.hexadecimal ? std::isxdigit(b) != 0 : std::isalnum(b) != 0;
        });
    });
}

} // namespace

FetchedFile::~FetchedFile()
{
    std::error_code ec;
    if (!m_path.empty())
        fs::remove(m_path, ec);
}

void RemoveStaleTemporaryFiles(const fs::path& folder)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!fs::is_directory(it->symlink_status(typeError)) && isTemporaryName(it->path().filename().string())) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace ordalo
