#include "workshop/RepairRun.h"

#include <windows.h>

#include <stdexcept>

#include "components/RegistryKey.h"
#include "components/SystemError.h"
#include "components/WholeFile.h"
#include "settings/FileReplace.h"
#include "system/RegistryOperations.h"
#include "workshop/CheckOperations.h"
#include "workshop/IniEntry.h"
#include "workshop/ServerFile.h"
#include "workshop/ServiceStop.h"
#include "workshop/ShellActions.h"

namespace {

using Action = RepairStep::Action;

// Opens the key for writing, creating it (and the keys above it) when absent.
RegistryKey writableKey(HKEY root, const RepairStep& step) {
    return RegistryKey::create(root, step.path, KEY_SET_VALUE, step.view);
}

void writeInteger(HKEY root, const RepairStep& step) {
    writableKey(root, step).writeDword(step.name, static_cast<DWORD>(step.integer));
}

void writeText(HKEY root, const RepairStep& step) {
    const LONG result = writableKey(root, step).writeText(step.name, step.value);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("Failed to set data for '" + step.name + "': " +
                                 systemErrorMessage(static_cast<DWORD>(result)));
}

void deleteFile(const std::string& path, RegistryView serverView) {
    if (!fileExists(path))
        return;
    if (serverView != RegistryView::Bits64)
        UnregisterServer(path);
    DeleteFileA(path.c_str());
}

// Replaces the first occurrence of the search text; every error of the edit is passed over.
void editFile(const RepairStep& step) {
    if (!fileExists(step.path) || step.section.empty())
        return;
    auto text = readWholeFile(step.path);
    if (!text)
        return;
    const auto at = text->find(step.section);
    if (at == std::string::npos)
        return;
    text->replace(at, step.section.size(), step.value);
    writeFileReplacing(step.path, *text);
}

void runStep(const RepairStep& step, const SystemSources& sources) {
    switch (step.action) {
    case Action::StopService: stopService(step.name); break;
    case Action::WriteIniEntry:
        writeIniEntry(sources.iniFilePath(step.path), step.section, step.name, step.value);
        break;
    case Action::DeleteIniEntry: deleteIniEntry(sources.iniFilePath(step.path), step.section, step.name); break;
    case Action::RemoveFile: deleteFile(step.path, step.view); break;
    case Action::EditFile: editFile(step); break;
    // Both refuse a key path that names the root itself.
    case Action::DeleteValue: DeleteRegistryValue(sources.key(step.root), step.path, step.name, step.view); break;
    case Action::DeleteKeyTree: DeleteRegistryTree(sources.key(step.root), step.path, step.name, step.view); break;
    case Action::WriteInteger: writeInteger(sources.key(step.root), step); break;
    case Action::WriteText: writeText(sources.key(step.root), step); break;
    }
}

} // namespace

void runRepairSteps(const std::vector<RepairStep>& steps, const SystemSources& sources) {
    for (const RepairStep& step : steps)
        runStep(step, sources);
}
