/*
 * Takes registry scripts out of the program's own resources and passes them to the registry
 * editor, one after the other, through a single temporary file.
 */
#include "winsock/RegistryScripts.h"

#include "settings/FileReplace.h"
#include "system/SystemTools.h"

#include <windows.h>

#include <stdexcept>

std::string registryScript(const std::string& name) {
    const HMODULE program = GetModuleHandleA(nullptr);
    // Each step runs only when the one before it succeeded, so the one test of bytes covers a
    // resource that is missing or cannot be loaded.
    HRSRC found = FindResourceA(program, name.c_str(), "REG");
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        throw std::runtime_error("The registry script " + name + " is missing from the program.");
    // The length comes from the resource itself, because resource data need not end in a null and
    // may contain some.
    return std::string(static_cast<const char*>(bytes), SizeofResource(program, found));
}

// The program folder cannot hold a double quote (no Windows path can), so quoting it
// keeps it one argument, blanks included.
void importRegistryScripts(const std::array<std::string, 2>& names, const std::string& folder) {
    const std::string temporary = folder + "Temp.reg";
    for (const auto& name : names) {
        if (!writeFileReplacing(temporary, registryScript(name)))
            throw std::runtime_error("Unable to write the registry script " + temporary + ".");
        RunSystemTool("regedit.exe -s \"" + temporary + "\"");
        DeleteFileA(temporary.c_str());
    }
}
