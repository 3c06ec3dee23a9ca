// The unzip library, loaded from the program folder and called through its
// entry point as the program calls it, on an archive written from the input:
// it asks for every entry the component lists, answers every question with
// yes (the password "secret"), and must leave nothing outside its folder and
// no link inside it.

#include "foundation/MD_Const.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipDlls.h"
#include "fuzz/FuzzInput.h"

#include <cstring>

namespace {

using ordalo::fuzz::Require;

std::int32_t answerYes(unzdll::UnzCallbackRecord* record)
{
    Require(std::memchr(record->text, '\0', sizeof record->text) != nullptr, "a callback text is not terminated");
    switch (record->actionCode) {
    case unzdll::kActionPassword:
        std::strcpy(record->text, "secret");
        record->value = 1;
        break;
    case unzdll::kActionCrcError: record->value = 1; break;
    case unzdll::kActionFileExists: record->number = 1; break;
    default: break;
    }
    return unzdll::kCallbackGoOn;
}

void requireNothingEscaped(const std::filesystem::path& scratch, const std::filesystem::path& out)
{
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        Require(entry.path().filename() == "archive.zip" || entry.path() == out,
                "a file was written outside the folder");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        Require(!entry.is_symlink(), "a link was written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ProgramDir = ORDALO_PROGRAM_DIR;
    Require(LoadUnzDll(), "the unzip library does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path scratch = ordalo::fuzz::ScratchFolder();
    const std::filesystem::path archive = scratch / "archive.zip";
    const std::filesystem::path out = scratch / "out";
    ordalo::fuzz::WriteWholeFile(archive, ordalo::fuzz::InputText(data, size));
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);

    // The component unloads the library when it goes: this one stays.
    static TZip& zip = *new TZip;
    try {
        zip.SetZipFileName(archive.string());
    } catch (const ZipException&) {
    }
    zip.FSpecs.clear();
    for (const TFileInfo& entry : zip.FileList)
        zip.FSpecs.push_back(entry.FileName);
    TUnzipBlock block;
    zip.BuildUnzipParams(block, (out / "").string());
    block.Params.callback = &answerYes;
    block.Params.callerRef = nullptr;
    UnzDllExecEntry()(&block.Params);
    requireNothingEscaped(scratch, out);
    return 0;
}
