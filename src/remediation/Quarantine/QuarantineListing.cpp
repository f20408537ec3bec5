#include "remediation/Quarantine/QuarantineListing.h"

#include "system/PathText.h"

#include <algorithm>

namespace {

bool namesEditorFormat(const std::string& line) { return upperAscii(line).find("REGEDIT") != std::string::npos; }

// A backup of the 64-bit half names the same paths as one of the native half: its key
// lines ("[HKEY_...]", "[-HKEY_...]") carry the mark the findings carry.
std::string registryBackupLine(const std::string& line, RegistryView view) {
    return !line.empty() && line.front() == '[' ? withRegistryViewMark(line, view) : line;
}

RegistryView viewOfBackup(const BackupSet& set, std::size_t index) {
    if (index >= set.registryFiles.size())
        return RegistryView::Native;
    const std::string& file = set.registryFiles[index];
    const bool of64BitHalf =
        std::find(set.registryFiles64.begin(), set.registryFiles64.end(), file) != set.registryFiles64.end();
    return of64BitHalf ? RegistryView::Bits64 : RegistryView::Native;
}

void listObjects(std::vector<std::string>& lines, const std::vector<QuarantinedObject>& objects,
                 const char* lowerKind, const char* upperKind, const CountFormatter& formatCount) {
    lines.push_back(std::string("*** Total ") + lowerKind + " quarantined: " + formatCount(objects.size()) + " ***");
    if (!objects.empty())
        lines.push_back(std::string("*** ") + upperKind + " quarantined ***");
    for (const auto& object : objects)
        lines.push_back("   " + object.originalPath);
    lines.emplace_back();
}

} // namespace

std::vector<std::string> quarantineListing(const BackupSet& set,
                                           const std::vector<std::vector<std::string>>& registryTexts,
                                           const CountFormatter& formatCount) {
    std::vector<std::string> lines;
    if (!set.repairedLines.empty()) {
        lines.push_back("*** Advanced Workshop repair of " + formatCount(set.repairedLines.size()) + " item(s) ***");
        for (const auto& line : set.repairedLines)
            lines.push_back("   " + line);
        for (const auto& entry : set.iniEntries)
            lines.push_back("   " + entry.file + " [" + entry.section + "] " + entry.key +
                            (entry.value ? " was: " + *entry.value : " was not there"));
        for (const auto& value : set.absentValues)
            lines.push_back("   " + withRegistryViewMark(value.keyPath, value.view) + " [" + (value.valueName.empty() ? "(default)" : value.valueName) +
                            "] was not there");
        for (const auto& service : set.stoppedServices)
            lines.push_back("   The service " + service + " was stopped; restoring this backup does not start it again.");
        lines.emplace_back();
    }
    listObjects(lines, set.files, "files", "Files", formatCount);
    listObjects(lines, set.folders, "folders", "Folders", formatCount);
    lines.push_back("*** Total registry items quarantined: " + formatCount(set.registryFiles.size()) + " ***");
    if (!set.registryFiles.empty())
        lines.push_back("*** Registry items quarantined ***");
    for (std::size_t index = 0; index < registryTexts.size(); ++index) {
        const std::vector<std::string>& text = registryTexts[index];
        const RegistryView view = viewOfBackup(set, index);
        const bool skipFirst = !text.empty() && namesEditorFormat(text.front());
        for (auto line = text.begin() + (skipFirst ? 1 : 0); line != text.end(); ++line)
            lines.push_back(registryBackupLine(*line, view));
    }
    return lines;
}
