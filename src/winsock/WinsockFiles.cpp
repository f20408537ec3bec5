/*
 * Wraps whole-file reading and replacing so that a failure reaches the caller as an exception
 * naming the path.
 */
#include "winsock/WinsockFiles.h"

#include "components/SystemError.h"
#include "components/WholeFile.h"
#include "components/WinHandle.h"
#include "settings/FileReplace.h"

#include <windows.h>

#include <stdexcept>

std::string readTextFile(const std::string& path) {
    // The text sits inside the optional, so without the move the return would copy it.
    if (std::optional<std::string> text = readWholeFile(path))
        return std::move(*text);
    throw std::runtime_error("Cannot open file \"" + path + "\". " + systemErrorMessage(GetLastError()));
}

void writeTextFile(const std::string& path, std::string_view text) {
    if (!writeFileReplacing(path, text))
        throw std::runtime_error("Cannot create file \"" + path + "\".");
}
