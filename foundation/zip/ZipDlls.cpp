/*
 * Loads the unzip library at most once per process with dlopen and keeps its handle and extraction
 * entry point in one static record. LoadUnzDll accepts a library only if both symbols resolve and
 * its version function reports at least kUnzDllVersion. FreeZipDlls closes it and resets the
 * record, so UnzDllExecEntry returns null until the next load.
 */
#include "foundation/zip/ZipDlls.h"

#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

struct LoadedLibrary {
    void* handle = nullptr;
    unzdll::UnzDllExecFn exec = nullptr;
};

LoadedLibrary& library()
{
    static LoadedLibrary loaded;
    return loaded;
}

} // namespace

bool LoadUnzDll()
{
    LoadedLibrary& lib = library();
    // Already loaded: the handle is reused and nothing is opened again.
    if (lib.handle)
        return true;
    // A relative program folder would be read against the current directory,
    // which the extractions move.
    const std::filesystem::path folder(ProgramDir);
    if (ProgramDir.empty() || !folder.is_absolute())
        return false;
    const std::filesystem::path file = ordalo::FileInFolder(folder, kUnzipLibraryName);
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    const auto version = reinterpret_cast<unzdll::GetUnzDllVersionFn>(dlsym(handle, unzdll::kGetUnzDllVersionName));
    const auto exec = reinterpret_cast<unzdll::UnzDllExecFn>(dlsym(handle, unzdll::kUnzDllExecName));
    // A library that lacks either symbol or is too old is closed again, leaving nothing loaded.
    if (!version || !exec || version() < unzdll::kUnzDllVersion) {
        dlclose(handle);
        return false;
    }
    lib.handle = handle;
    lib.exec = exec;
    return true;
}

void FreeZipDlls()
{
    LoadedLibrary& lib = library();
    if (lib.handle)
        dlclose(lib.handle);
    // The reset clears exec too, so UnzDllExecEntry does not return a pointer into the closed
    // library.
    lib = LoadedLibrary{};
}

unzdll::UnzDllExecFn UnzDllExecEntry()
{
    return library().exec;
}
