#pragma once

#include "unzdll/UnzDllApi.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace unzdll {

class OutputFile;
class OutputFolder;

// One call of UnzDllExec: extracts the entries that the block names from its
// archive into its folder, reporting through the block's callback.
//
// Callbacks, in order: the number of files (5) and the bytes in total (6);
// for each named entry its begin (1), the question when the file exists
// (10), password requests (8) when the entry is encrypted, progress (2), the
// CRC question (9) and its end (11) with its status; then the batch end (3).
// A callback answering kCallbackStop ends the batch at once: no further
// callback, and the file in progress leaves nothing behind.
class Extraction {
public:
    // The most bytes one batch writes, as the entries declare them: an entry
    // is refused (kStatusTooLarge) once the declared sizes of the batch would
    // pass it, and an entry whose data runs past its own declared size is
    // cut off and refused. 2 GiB - 1 keeps every 32-bit number that the
    // callbacks carry true.
    static constexpr std::int64_t kMaxBatchBytes = INT32_MAX;

    explicit Extraction(const UnzParams& params);
    ~Extraction();
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;

    // The number of files written.
    std::int32_t run();

private:
    struct Item {
        std::string name;        // as the program named it
        std::int64_t index = -1; // the archive entry, -1 when there is none
        std::int64_t size = 0;   // as declared
        bool withinLimit = true;
    };

    void plan();
    std::int32_t extractItem(const Item& item, const OutputFolder& folder);
    std::int32_t writeFile(const Item& item, int dir, const std::string& leaf);
    zip_file_t* openEntry(const Item& item, bool encrypted, std::int32_t& status);
    static bool opensCleanly(zip_file_t* file);
    std::int32_t readInto(zip_file_t* file, const Item& item, OutputFile& out);
    UnzCallbackRecord record(std::int32_t action, const std::string& text, std::int64_t value,
                             std::int64_t number) const;
    bool call(UnzCallbackRecord& record);
    bool notify(std::int32_t action, const std::string& text, std::int64_t number);

    const UnzParams& m_params;
    zip_t* m_zip = nullptr;
    std::string m_password; // CP949 bytes, as archives made on the mall's side hold them
    std::vector<Item> m_items;
    std::int64_t m_totalBytes = 0;
    std::int32_t m_written = 0;
    bool m_stopped = false;
};

} // namespace unzdll
