#pragma once

#include <cstdint>
#include <string>

class TZip;

// Extracts every entry of the archive ZipFileName into the folder ExtractDir
// through Zip (the main window passes its Zip1) and returns the number of
// files written, 0 when none. Plain chooses the progress text ("압축 해제
// 중..." when true). A name whose extension is not ".zip" in any letter case
// is not touched; a missing archive is created empty. Errors naming the
// archive (ZipException) reach the caller; errors of the extraction itself
// are swallowed (result 0), and files that ended with an error are reported
// once in the box "ERRORS". The extraction folder stays the current
// directory.
//
// When Failed is given it tells whether the unpacking failed: the library
// could not be loaded or raised an error, the extraction was refused or
// cancelled, or an entry ended with an error status. An entry left alone
// because the file present is not older is no failure, so an archive with
// nothing newer extracts 0 files and has not failed.
std::int32_t UnzipFile(TZip& Zip, const std::string& ZipFileName, const std::string& ExtractDir, bool Plain,
                       bool* Failed = nullptr);
