#pragma once

#include <string>

// Run-time libraries under their classic names. Failures answer nullptr and say nothing:
// a caller decides whether a missing library or name matters.

using HMODULE = void*;

// Loads by the name as given, so a bare file name goes through the system's search order
// (LD_LIBRARY_PATH, the runtime linker's cache and directories). All symbols are resolved
// now, so a library that cannot be completed fails here rather than at its first call.
HMODULE LoadLibrary(const std::string& fileName);

// The address that the module exports under this exact name, or nullptr.
void* GetProcAddress(HMODULE module, const std::string& name);
