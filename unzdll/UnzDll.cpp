// The two entry points of the unzip library. Everything else in this shared
// object is hidden.

#include "unzdll/Extraction.h"
#include "unzdll/UnzDllApi.h"

extern "C" {

__attribute__((visibility("default"))) std::uint32_t GetUnzDllVersion()
{
    return unzdll::kUnzDllVersion;
}

// Extracts the entries the block names; returns the number of files written.
// A block of another interface version, or one without its callback, archive
// or folder, extracts nothing.
__attribute__((visibility("default"))) std::int32_t UnzDllExec(const unzdll::UnzParams* params)
{
    if (!params || params->version != unzdll::kUnzInterfaceVersion || !params->callback || !params->archivePath
        || !params->extractDir)
        return 0;
    try {
        unzdll::Extraction extraction(*params);
        return extraction.run();
    } catch (...) {
        // Nothing may unwind into the caller through the C entry point.
        return 0;
    }
}

} // extern "C"
