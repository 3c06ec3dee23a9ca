#pragma once

#include "unzdll/UnzDllApi.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordalo {
class TZipProgressWindow;
}

// The unzip component: it reads an archive's central directory itself and
// has the unzip library extract the entries, with a progress window whose
// cancel button is honoured. The main window owns one, Zip1, and the
// catalogue refresh reaches it only through UnzipFile (UnzipFile.h).
// User-interface thread only.

// The component's errors. Texts are UTF-8.
class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The end of central directory record as read.
struct TEOCHInfo {
    std::array<std::uint8_t, 22> EndRecord{}; // exactly as in the file
    std::string ZipComment;                   // converted like the names
    std::int64_t EndPos = -1;                 // file position of the record; -1 until read
};

// One entry of the central directory.
struct TFileInfo {
    std::array<std::uint8_t, 46> CentralHeader{}; // exactly as in the file
    bool Encrypted = false;                       // flag bit 0
    std::string FileName;   // UTF-8 (CP949 in the archive unless flagged UTF-8), "\" between folders
    std::string ExtraField; // the bytes as read
    std::string FileComment;
};

// The parameter block of one extraction together with the texts and the
// array of file names its addresses point into. Neither copied nor moved,
// so the addresses stay good.
struct TUnzipBlock {
    TUnzipBlock() = default;
    TUnzipBlock(const TUnzipBlock&) = delete;
    TUnzipBlock& operator=(const TUnzipBlock&) = delete;

    unzdll::UnzParams Params{};
    std::string ArchivePath;
    std::string ExtractDir;
    std::string Password;
    std::vector<unzdll::UnzFileSpec> FileSpecs;
};

class TZip {
public:
    using TNotifyEvent = std::function<void(TZip& Sender)>;
    using TZEDBeginFileEvent = std::function<void(TZip& Sender, const std::string& Filename, std::int32_t FileSize,
                                                  std::int32_t BatchCount, std::int32_t TotalBytesInBatch)>;
    using TProgressEvent =
        std::function<void(TZip& Sender, const std::string& Filename, std::int32_t BytesDone, std::int32_t TotalBytes)>;
    using TZEDEndBatchEvent = std::function<void(TZip& Sender, std::int32_t SkippedCount, std::int32_t BatchCount,
                                                 std::int32_t TotalBytesInBatch)>;

    TZip();
    ~TZip(); // unloads the unzip library when it is loaded
    TZip(const TZip&) = delete;
    TZip& operator=(const TZip&) = delete;

    const std::string& ZipFileName() const { return m_zipFileName; }
    // Names the archive and reads its directory. A missing file is created as
    // the empty 22-byte archive; an empty name empties the directory and
    // touches no file. Raises ZipException; afterwards the directory is
    // empty, the name is kept and OnContentsChanged is not fired.
    void SetZipFileName(const std::string& Value);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(FileList.size()); }
    // A copy of entry Index (0-based); ZipException "Index range error" outside.
    TFileInfo GetFileInfo(std::int32_t Index) const;
    // OEM to ANSI code page: both are code page 949 on the systems this
    // client serves, so the text comes back as it is.
    std::string ConvertName(const std::string& Text) const;

    // Extracts the entries named in FSpecs into ExtrBaseDir (the archive's
    // folder when empty), which becomes and stays the current directory.
    // Returns the library's count of files written, 0 when nothing ran.
    std::int32_t Extract(bool Plain);
    // Fills a block for this component's archive, names and options, with
    // ExtractDir as the extraction folder.
    void BuildUnzipParams(TUnzipBlock& Block, const std::string& ExtractDir) const;
    // The library's callback: kCallbackGoOn, or kCallbackStop once Cancel is set.
    static std::int32_t UnzCallback(unzdll::UnzCallbackRecord* Record);

    // What an extraction shows: why it refuses to start (a spanned archive,
    // a missing folder), what it asks about a file (a CRC error, a file that
    // exists, older or not older than the entry), and its password prompts;
    // a file or folder named in one stands in quotes.
    static constexpr const char* kMultiDiskRefusal = "Cannot Add, Delete or Extract from a multiple disk Zip file...\n"
                                                     "Merge this Zip file onto the hard disk before retrying.";
    static std::string NoFolderRefusal(const std::string& folder);
    static std::string CrcErrorQuestion(const std::string& name);
    static std::string OlderFileQuestion(const std::string& name);
    static std::string NotOlderFileQuestion(const std::string& name);
    static std::string NewPasswordPrompt(const std::string& name);
    static constexpr const char* kInvalidPasswordPrompt = "Password is invalid, please retry ...";
    static constexpr const char* kNoPasswordQuestion = "No password was entered so the file will not be extracted...\n"
                                                       "Do you wish to continue extracting other files?";

    std::string Password;            // emptied whenever an archive is named
    bool OemNames = false;           // the first entry was made on a system with OEM names
    std::vector<TFileInfo> FileList; // the entries, in directory order
    std::vector<std::string> FSpecs; // names to extract; emptied by each extraction
    TEOCHInfo EOCH;
    bool Cancel = false;       // the user cancelled the extraction in progress
    std::int32_t ErrCount = 0; // files of the last extraction that ended with an error
    bool ShowProgressDialog = true;
    TNotifyEvent OnContentsChanged;                     // after a newly named archive has been read
    float ProgressScale = 1;                            // progress-bar units per byte
    ordalo::TZipProgressWindow* ProgressForm = nullptr; // the open progress window
    std::string CurrentFile;
    std::int32_t BatchCount = 0;
    std::int32_t TotalBytesInBatch = 0;
    std::int32_t BytesDone = 0;
    std::int32_t FilesDone = 0;
    std::string ExtrBaseDir;
    std::uint8_t ExtrOptions = 1; // option bits 0 to 4
    TZEDBeginFileEvent OnZEDBeginFileEvent;
    TProgressEvent OnZEDProgressEvent;
    TZEDEndBatchEvent OnZEDEndBatchEvent;

private:
    void ReadCentralDirectory();
    std::int64_t FindEOCD(int fd, std::int64_t size) const;
    bool ReadCentralHeaders(int fd);

    std::uint32_t DiskNumber() const; // number of this disk, from the end record
    void HandleAction(unzdll::UnzCallbackRecord& Record);
    void AskPassword(unzdll::UnzCallbackRecord& Record, const std::string& name);
    void AskCrcError(unzdll::UnzCallbackRecord& Record, const std::string& name);
    void AnswerFileExists(unzdll::UnzCallbackRecord& Record, const std::string& name);
    void HideProgress();
    void ShowProgressAgain();

    std::string m_zipFileName;
    std::exception_ptr m_callbackError; // raised in a callback, raised again once the library returns
};
