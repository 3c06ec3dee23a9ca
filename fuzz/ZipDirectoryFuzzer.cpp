// The unzip component's own reading of an archive's directory: an archive
// it cannot read is refused with its error, and every entry it lists has a
// UTF-8 name.

#include "foundation/zip/Zip.h"
#include "fuzz/FuzzInput.h"
#include "unzdll/EntryName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ordalo::fuzz::Require;
    const std::filesystem::path archive = ordalo::fuzz::ScratchFolder() / "archive.zip";
    ordalo::fuzz::WriteWholeFile(archive, ordalo::fuzz::InputText(data, size));
    TZip zip;
    try {
        zip.SetZipFileName(archive.string());
    } catch (const ZipException&) {
        Require(zip.GetCount() == 0, "a refused archive left entries behind");
        return 0;
    }
    Require(unzdll::IsValidUtf8(zip.EOCH.ZipComment), "the archive comment is not UTF-8");
    for (std::int32_t i = 0; i < zip.GetCount(); ++i) {
        const TFileInfo info = zip.GetFileInfo(i);
        Require(unzdll::IsValidUtf8(info.FileName) && unzdll::IsValidUtf8(info.FileComment),
                "an entry's name or comment is not UTF-8");
    }
    return 0;
}
