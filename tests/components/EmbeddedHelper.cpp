/*
 * Copies the helper program from this executable's resources to a file that tests can start.
 */
#include "EmbeddedHelper.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

std::string writeHelperProgram(const std::string& folder, const std::string& name) {
    // Each step runs only if the one before succeeded, so a single null check covers all three.
    const HRSRC resource = FindResourceA(nullptr, "HELPER_EXE", RT_RCDATA);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        throw std::runtime_error("the helper program resource is missing");
    const std::string path = folder + name;
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), SizeofResource(nullptr, resource));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    // The stream closes on return, which lets the caller start the file.
    return path;
}
