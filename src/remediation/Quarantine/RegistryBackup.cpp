#include "remediation/Quarantine/RegistryBackup.h"

#include "components/WideText.h"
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

// Names from findings in the units of the export they are looked for in.
std::u16string inExportUnits(const RegExportText& exported, const std::string& text) {
    if (exported.encoding == TextEncoding::Ansi)
        return widenBytes(text);
    const std::wstring wide = widened(text);
    return std::u16string(wide.begin(), wide.end());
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
        lines.push_back(text.encoding == TextEncoding::Ansi ? narrowUnits(line)
                                                            : narrowed(std::wstring(line.begin(), line.end())));
    return lines;
}
