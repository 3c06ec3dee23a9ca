// The file server's version list: every entry kept names a bare file, and a
// version recorded is read back as it was.

#include "foundation/FileNames.h"
#include "fuzz/FuzzInput.h"
#include "refresh/VersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ordalo::fuzz::Require;
    const std::string_view input = ordalo::fuzz::InputText(data, size);
    for (const ordalo::VersionEntry& entry : ordalo::ReadVersionList(input)) {
        Require(ordalo::IsBareFileName(entry.name), "a kept name is not a bare file name");
        Require(entry.deleteName.empty() || ordalo::IsBareFileName(entry.deleteName),
                "a kept file to delete is not a bare file name");
        Require(ordalo::RecordedVersion(ordalo::RecordedVersionValue(entry.version)) == entry.version,
                "a recorded version does not read back");
        ordalo::RecordedVersionName(entry);
    }
    ordalo::RecordedVersion(input);
    return 0;
}
