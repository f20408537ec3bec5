#include "remediation/Quarantine/RegistryBackup.h"

#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RegExportText.h"
#include "remediation/Quarantine/UniqueRegFileName.h"
#include "settings/FileReplace.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"
#include "system/RegistryOperations.h"

#include <stdexcept>
#include <windows.h>

namespace {

std::u16string unicodeOfAnsi(const std::string& text) {
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return std::u16string(wide.begin(), wide.end());
}

std::string ansiOfUnicode(const std::u16string& text) {
    if (text.empty())
        return {};
    const std::wstring wide(text.begin(), text.end());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), length, nullptr,
                        nullptr);
    return ansi;
}

// Names from findings in the units of the export they are looked for in.
std::u16string inExportUnits(const RegExportText& exported, const std::string& text) {
    return exported.encoding == TextEncoding::Ansi ? widenBytes(text) : unicodeOfAnsi(text);
}
} // namespace

std::optional<std::string> backUpRegistryKey(const std::string& setFolder, const std::string& keyPath,
                                             RegistryView view) {
    const std::string regFile = UniqueRegFileName(setFolder, ".reg", pathExists);
    ExportRegistryKey(keyPath, regFile, view);
    if (!fileExists(regFile))
        return std::nullopt;
    return regFile;
}

std::optional<std::string> backUpRegistryValue(const std::string& setFolder, const std::string& keyPath,
                                               const std::string& valueName, RegistryView view) {
    const auto regFile = backUpRegistryKey(setFolder, keyPath, view);
    if (!regFile)
        return std::nullopt;
    try {
        if (ReduceRegExportToValue(*regFile, valueName, keyPath))
            return regFile;
    } catch (const std::runtime_error&) {
        // An export that cannot be cut down is no backup of the value either.
    }
    DeleteFileForced(*regFile);
    return std::nullopt;
}

bool ReduceRegExportToValue(const std::string& regFile, const std::string& valueName,
                            const std::string& keyPath) {
    const RegExportText exported = decodeRegExport(readFileBytes(regFile));
    const RegExportText reduced =
        reduceRegExportToValue(exported, inExportUnits(exported, valueName), inExportUnits(exported, keyPath));
    if (!writeFileReplacing(regFile, encodeRegExport(reduced)))
        throw std::runtime_error("Cannot write file \"" + regFile + "\".");
    return !reduced.lines.back().empty();
}

std::vector<std::string> registryBackupLines(const std::string& regFile) {
    const RegExportText text = decodeRegExport(readFileBytes(regFile));
    std::vector<std::string> lines;
    for (const auto& line : text.lines)
        lines.push_back(text.encoding == TextEncoding::Ansi ? narrowUnits(line) : ansiOfUnicode(line));
    return lines;
}
