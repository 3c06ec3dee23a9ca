#include "refresh/UnzipFile.h"

#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipScreen.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kUnzipOptions = 27; // option bits 0, 1, 3 and 4

// The extension of the file-name part, from its last ".", like the class
// library's extract-extension: dots in folder names do not count.
bool hasZipExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return extension == ".ZIP";
}

} // namespace

std::int32_t UnzipFile(TZip& Zip, const std::string& ZipFileName, const std::string& ExtractDir, bool Plain,
                       bool* Failed)
{
    std::int32_t result = 0;
    bool failed = false;
    if (Failed)
        *Failed = false;
    if (!hasZipExtension(ZipFileName))
        return result;
    Zip.SetZipFileName(ZipFileName);
    Zip.FSpecs.clear();
    for (const TFileInfo& entry : Zip.FileList)
        Zip.FSpecs.push_back(entry.FileName);
    Zip.ExtrBaseDir = ExtractDir;
    Zip.ExtrOptions = kUnzipOptions;
    try {
        Zip.ShowProgressDialog = true;
        result = Zip.Extract(Plain);
        // Every entry reaches its end once the library has run to the end of
        // the batch; a refusal before it (a spanned archive, a missing
        // folder) ends none.
        failed = Zip.Cancel || Zip.ErrCount > 0 || Zip.FilesDone != Zip.GetCount();
        if (Zip.ErrCount > 0)
            ordalo::screen::ZipMessageBox("ERRORS", "압축풀기 실패했습니다. 자료를 확인하세요", ordalo::ZipBox::Stop);
    } catch (...) {
        // An error of the extraction leaves the result 0; one of the box
        // after it keeps the library's count.
        failed = true;
        ordalo::screen::RestoreCursor();
    }
    if (Failed)
        *Failed = failed;
    return result;
}
