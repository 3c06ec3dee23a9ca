#include "unzdll/Extraction.h"

#include "foundation/Cp949.h"
#include "unzdll/EntryName.h"
#include "unzdll/EntryPath.h"
#include "unzdll/OutputFile.h"
#include "unzdll/OutputFolder.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace unzdll {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr int kPasswordTries = 3;

std::int32_t clampToInt32(std::int64_t n)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

// Names match whichever separator each side uses.
std::string matchKey(std::string_view name)
{
    std::string key(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// libzip's strict form of a name is the stored bytes exactly when the entry
// carries the UTF-8 flag (or the name is ASCII, where the flag changes
// nothing); every other name it converts from CP437.
std::string entryName(zip_t* zip, zip_uint64_t index)
{
    const char* raw = zip_get_name(zip, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return {};
    const std::string stored(raw);
    const char* strict = zip_get_name(zip, index, ZIP_FL_ENC_STRICT);
    return EntryText(stored, strict && stored == strict);
}

// The Unix mode the archive records for the entry, when it records one.
std::optional<mode_t> unixMode(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return std::nullopt;
    return static_cast<mode_t>(attributes >> 16);
}

bool isLink(zip_t* zip, zip_uint64_t index)
{
    const auto mode = unixMode(zip, index);
    return mode && (*mode & S_IFMT) == S_IFLNK;
}

// Of a recorded mode only the owner's execute right is kept, so that a
// program unpacked from a package can be started; nothing else of it (no
// set-id bits, no rights for others) reaches the file system.
bool ownerMayRun(zip_t* zip, zip_uint64_t index)
{
    const auto mode = unixMode(zip, index);
    return mode && (*mode & S_IXUSR);
}

} // namespace

Extraction::Extraction(const UnzParams& params)
    : m_params(params)
{
    if (params.password)
        m_password = ordalo::Utf8ToCp949(params.password);
    int error = 0;
    if (params.archivePath)
        m_zip = zip_open(params.archivePath, ZIP_RDONLY, &error);
}

Extraction::~Extraction()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::int32_t Extraction::run()
{
    plan();
    const OutputFolder folder(m_params.extractDir ? m_params.extractDir : "");
    if (!notify(kActionFileCount, {}, static_cast<std::int64_t>(m_items.size()))
        || !notify(kActionTotalBytes, {}, m_totalBytes))
        return m_written;
    for (const Item& item : m_items) {
        if (!notify(kActionFileBegins, item.name, item.size))
            return m_written;
        const std::int32_t status = extractItem(item, folder);
        if (m_stopped || !notify(kActionFileEnds, item.name, status))
            return m_written;
    }
    notify(kActionBatchEnds, {}, 0);
    return m_written;
}

// Pairs every name the program asks for with an archive entry of that name,
// in archive order, so that entries sharing a name are each extracted once.
void Extraction::plan()
{
    std::map<std::string, std::deque<zip_int64_t>> byName;
    const zip_int64_t count = m_zip ? zip_get_num_entries(m_zip, 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i)
        byName[matchKey(entryName(m_zip, static_cast<zip_uint64_t>(i)))].push_back(i);

    const std::int32_t specCount = m_params.fileSpecs ? std::max(m_params.specCount, 0) : 0;
    for (std::int32_t k = 0; k < specCount; ++k) {
        Item item;
        item.name = m_params.fileSpecs[k].name ? m_params.fileSpecs[k].name : "";
        const auto found = byName.find(matchKey(item.name));
        if (found != byName.end() && !found->second.empty()) {
            item.index = found->second.front();
            found->second.pop_front();
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(item.index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
                item.size = static_cast<std::int64_t>(std::min<zip_uint64_t>(st.size, INT64_MAX));
            item.withinLimit = item.size <= kMaxBatchBytes - m_totalBytes;
            if (item.withinLimit)
                m_totalBytes += item.size;
        }
        m_items.push_back(std::move(item));
    }
}

std::int32_t Extraction::extractItem(const Item& item, const OutputFolder& folder)
{
    if (item.index < 0)
        return kStatusUnreadable;
    const auto path = SafeEntryPath(item.name);
    if (!path || isLink(m_zip, static_cast<zip_uint64_t>(item.index)))
        return kStatusRefused;
    if (!item.withinLimit)
        return kStatusTooLarge;
    if (!folder.isOpen())
        return kStatusWriteError;
    const std::vector<std::string> folders(path->parts.begin(), path->parts.end() - (path->isFolder ? 0 : 1));
    const UniqueFd dir = folder.openFolder(folders);
    if (!dir.valid())
        return kStatusWriteError;
    if (path->isFolder)
        return kStatusOk;
    return writeFile(item, dir.get(), path->parts.back());
}

std::int32_t Extraction::writeFile(const Item& item, int dir, const std::string& leaf)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(item.index), 0, &st) != 0)
        return kStatusUnreadable;
    const std::time_t mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : std::time(nullptr);

    struct stat existing;
    if (OutputFolder::statEntry(dir, leaf, existing)) {
        if (S_ISDIR(existing.st_mode))
            return kStatusWriteError;
        UnzCallbackRecord question = record(kActionFileExists, item.name, existing.st_mtime < mtime ? 1 : 0, 0);
        if (!call(question) || question.number != 1)
            return kStatusKept;
    }

    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    // An encryption the archive library cannot undo (the strong encryption
    // flag among them) is an unsupported method like any other; the library's
    // failure path for it leaks, so such an entry is never opened.
    if (encrypted && !zip_encryption_method_supported(st.encryption_method, 0))
        return kStatusUnreadable;
    std::int32_t status = kStatusOk;
    zip_file_t* file = openEntry(item, encrypted, status);
    if (!file)
        return status;
    OutputFile out(dir, leaf, ownerMayRun(m_zip, static_cast<zip_uint64_t>(item.index)));
    status = out.open() ? readInto(file, item, out) : kStatusWriteError;
    zip_fclose(file);
    if (m_stopped || status != kStatusOk)
        return status;
    if (!out.commit(mtime))
        return kStatusWriteError;
    ++m_written;
    return kStatusOk;
}

// Asks the program for a password while the one at hand does not open the
// entry, at most three times; the number tells the program how many tries
// are left (3: the first request).
zip_file_t* Extraction::openEntry(const Item& item, bool encrypted, std::int32_t& status)
{
    const auto index = static_cast<zip_uint64_t>(item.index);
    status = kStatusUnreadable;
    if (!encrypted)
        return zip_fopen_index(m_zip, index, 0);
    std::int64_t number = kPasswordTries;
    for (int asked = 0;; ++asked) {
        if (!m_password.empty()) {
            if (zip_file_t* file = zip_fopen_index_encrypted(m_zip, index, 0, m_password.c_str())) {
                // The traditional encryption checks one byte of the password, so
                // one wrong password in 256 opens the entry; only reading the
                // whole entry tells. Such a password counts as wrong.
                if (opensCleanly(file))
                    return zip_fopen_index_encrypted(m_zip, index, 0, m_password.c_str());
            } else if (zip_error_code_zip(zip_get_error(m_zip)) != ZIP_ER_WRONGPASSWD) {
                return nullptr;
            }
        }
        status = kStatusNoPassword;
        if (asked == kPasswordTries || number <= 0)
            return nullptr;
        UnzCallbackRecord request = record(kActionPassword, item.name, 0, number);
        if (!call(request))
            return nullptr;
        request.text[sizeof request.text - 1] = '\0';
        if (request.value != 1 || request.text[0] == '\0')
            return nullptr;
        m_password = ordalo::Utf8ToCp949(request.text);
        number = request.number;
    }
}

// Reads the entry through and closes it: true when every byte decrypted,
// inflated and matched its CRC.
bool Extraction::opensCleanly(zip_file_t* file)
{
    std::vector<char> buffer(kChunk);
    zip_int64_t n;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {}
    zip_fclose(file);
    return n == 0;
}

std::int32_t Extraction::readInto(zip_file_t* file, const Item& item, OutputFile& out)
{
    std::vector<char> buffer(kChunk);
    std::int64_t done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n == 0)
            return done == item.size ? kStatusOk : kStatusUnreadable;
        if (n < 0) {
            if (zip_error_code_zip(zip_file_get_error(file)) != ZIP_ER_CRC)
                return kStatusUnreadable;
            UnzCallbackRecord question = record(kActionCrcError, item.name, 0, 0);
            if (!call(question))
                return kStatusCrcError;
            return question.value == 1 ? kStatusOk : kStatusCrcError;
        }
        done += n;
        if (done > item.size)
            return kStatusTooLarge;
        if (!out.write(buffer.data(), static_cast<std::size_t>(n)))
            return kStatusWriteError;
        if (!notify(kActionProgress, item.name, n))
            return kStatusOk;
    }
}

UnzCallbackRecord Extraction::record(std::int32_t action, const std::string& text, std::int64_t value,
                                     std::int64_t number) const
{
    UnzCallbackRecord record{};
    record.callerRef = m_params.callerRef;
    record.actionCode = action;
    record.value = clampToInt32(value);
    record.number = clampToInt32(number);
    // Cut at a character boundary so the program never sees half a character.
    std::size_t length = std::min(text.size(), sizeof record.text - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(record.text, text.data(), length);
    return record;
}

bool Extraction::call(UnzCallbackRecord& record)
{
    if (m_params.callback(&record) == kCallbackStop)
        m_stopped = true;
    return !m_stopped;
}

bool Extraction::notify(std::int32_t action, const std::string& text, std::int64_t number)
{
    UnzCallbackRecord r = record(action, text, 0, number);
    return call(r);
}

} // namespace unzdll
