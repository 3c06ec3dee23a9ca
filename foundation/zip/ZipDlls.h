#pragma once

#include "unzdll/UnzDllApi.h"

// The unzip library "UnzDll.dll", loaded at run time. It is loaded by full
// path from the program folder (ProgramDir) only, never through the library
// search path or the current directory: every extraction makes its folder the
// current directory, and those folders are filled from the file server.

// The library's file name in the program folder.
inline constexpr char kUnzipLibraryName[] = "UnzDll.dll";

// Loads the library when it is not loaded; true when it is loaded afterwards.
// A library lacking one of its two entry points, or reporting a version below
// 160, is unloaded again.
bool LoadUnzDll();

// Unloads the library when it is loaded.
void FreeZipDlls();

// The loaded library's UnzDllExec; null when none is loaded.
unzdll::UnzDllExecFn UnzDllExecEntry();
