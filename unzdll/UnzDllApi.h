#pragma once

#include <cstddef>
#include <cstdint>

// The calling contract between the program and the unzip library
// "UnzDll.dll": the parameter block, the callback record, the codes and the
// two entry points. Both sides include this header; nothing else of the
// library is visible to the program.
//
// The block and the record keep the field order of the 32-bit contract. Their
// address fields are pointer-wide, so on a 32-bit build the block is the
// 148-byte form and the record has its text at offset 28; on a 64-bit build
// the compiler pads the address fields to their natural alignment.
//
// The program fills the option fields from its extraction options; this
// library reads none of them: it keeps folder names and asks the program
// through kActionFileExists before it replaces any file.

namespace unzdll {

struct UnzCallbackRecord;
using UnzCallbackFn = std::int32_t (*)(UnzCallbackRecord* record);

// The version the program requires at least, and the interface version that
// stands in every parameter block.
inline constexpr std::uint32_t kUnzDllVersion = 160;
inline constexpr std::int32_t kUnzInterfaceVersion = 160;

// Booleans in the block are -1 (true) or 0 (false).
inline constexpr std::int32_t kUnzTrue = -1;
inline constexpr std::int32_t kUnzFalse = 0;

// One name to extract: the entry's name as the program lists it (UTF-8,
// "\" or "/" between folders), zero-terminated.
struct UnzFileSpec {
    const char* name;
    std::uint8_t reserved[68];
};

struct UnzParams {
    std::int32_t reserved0;
    void* callerRef;      // handed back in every callback record
    std::int32_t version; // kUnzInterfaceVersion
    UnzCallbackFn callback;
    std::int32_t reserved16[2];
    const char* password;         // zero-terminated, or null for none
    std::int32_t optionBit2Alone; // option bit 2 set, bits 0 and 1 clear
    std::int32_t reserved32[2];
    std::int32_t constMinusOne; // -1
    std::int32_t reserved44;
    std::int32_t optionBit0;         // option bit 0 set
    std::int32_t optionBit1Alone;    // option bit 1 set, bit 0 clear
    std::int32_t optionBit4;         // option bit 4 set
    std::int32_t optionBits012Clear; // none of option bits 0, 1 and 2 set
    std::int32_t specCount;
    const char* archivePath; // zero-terminated file-system path
    const UnzFileSpec* fileSpecs;
    std::int32_t reserved76[7];
    std::int32_t constThree; // 3
    const char* extractDir;  // zero-terminated, ends with a folder separator
    std::int32_t reserved112[8];
    std::int32_t constSeven; // 7
};

struct UnzCallbackRecord {
    std::int32_t reserved0;
    void* callerRef;
    std::int32_t reserved8[2];
    std::int32_t actionCode; // UnzAction
    std::int32_t value;      // both directions (password, CRC, file exists)
    std::int32_t number;     // both directions (sizes, counts, statuses, answers)
    char text[512];          // zero-terminated entry name, or the password the program writes
};

// What the library reports through the callback.
enum UnzAction : std::int32_t {
    kActionFileBegins = 1, // text: name; number: its size
    kActionProgress = 2,   // number: bytes done since the last report
    kActionBatchEnds = 3,
    kActionMessage = 4,
    kActionFileCount = 5,  // number: files of the batch
    kActionTotalBytes = 6, // number: bytes of the batch
    kActionNone = 7,
    kActionPassword = 8,    // text: name; number: tries left (3 the first time);
                            // the program answers value 1 and the password in text
    kActionCrcError = 9,    // text: name; the program answers value 1 to keep the file
    kActionFileExists = 10, // text: name; value bit 0: the existing file is older;
                            // the program answers number 1 to overwrite it
    kActionFileEnds = 11,   // number: the file's status (UnzStatus)
};

// The status of one entry at its end (low byte of the number of code 11).
// 0 to 3 are not errors; 4 to 9 are.
enum UnzStatus : std::int32_t {
    kStatusOk = 0,         // written
    kStatusKept = 1,       // the existing file was kept, as the program answered
    kStatusRefused = 4,    // the name would leave the extraction folder, or a link entry
    kStatusUnreadable = 5, // not in the archive, damaged, or a method the library lacks
    kStatusCrcError = 6,   // the data failed its check and the program declined it
    kStatusNoPassword = 7, // encrypted, and no right password was given
    kStatusWriteError = 8, // the file or its folder could not be written
    kStatusTooLarge = 9,   // the declared size passes the limit, or the data its declared size
};

// Each callback answers this to go on, or kCallbackStop to stop the batch.
inline constexpr std::int32_t kCallbackGoOn = 0;
inline constexpr std::int32_t kCallbackStop = -1;

// The entry points, as looked up by name.
using GetUnzDllVersionFn = std::uint32_t (*)();
using UnzDllExecFn = std::int32_t (*)(const UnzParams* params);
inline constexpr char kGetUnzDllVersionName[] = "GetUnzDllVersion";
inline constexpr char kUnzDllExecName[] = "UnzDllExec";

// On a 32-bit build the structures are the contract's byte forms.
static_assert(sizeof(void*) != 4 || sizeof(UnzParams) == 148);
static_assert(sizeof(void*) != 4 || sizeof(UnzFileSpec) == 72);
static_assert(sizeof(void*) != 4 || offsetof(UnzCallbackRecord, text) == 28);
static_assert(sizeof(void*) != 4 || offsetof(UnzParams, extractDir) == 108);
static_assert(sizeof(void*) != 4 || offsetof(UnzParams, constSeven) == 144);

} // namespace unzdll
