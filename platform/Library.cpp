#include "Library.h"

#include <dlfcn.h>

namespace {

// A C string stops at the first NUL, so such a name would silently mean a shorter one.
bool UsableName(const std::string& name)
{
    return !name.empty() && name.find('\0') == std::string::npos;
}

}  // namespace

HMODULE LoadLibrary(const std::string& fileName)
{
    // dlopen takes an empty name as the program itself.
    if (!UsableName(fileName)) return nullptr;
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(HMODULE module, const std::string& name)
{
    // A null handle is RTLD_DEFAULT to dlsym, which would search the whole process.
    if (!module || !UsableName(name)) return nullptr;
    return dlsym(module, name.c_str());
}
