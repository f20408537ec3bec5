#include "app/cli/FindingOutcomes.h"

#include "components/AsciiCase.h"
#include "components/FileState.h"
#include "components/RegistryKey.h"
#include "findings/FindingText.h"
#include "findings/ThreatNames.h"
#include "scanner/RegistryAccess.h"
#include "scanner/RegistryPath.h"
#include "signatures/SignatureLookup.h"
#include "system/PathText.h"

#include <algorithm>
#include <cstdlib>
#include <windows.h>

namespace {

const char* kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Process: return "process";
    case FindingKind::Cookie: return "cookie";
    case FindingKind::Folder: return "folder";
    case FindingKind::File: return "file";
    case FindingKind::InfectedFile: return "infected-file";
    case FindingKind::RegistryKey: return "registry-key";
    case FindingKind::RegistryValue: return "registry-value";
    case FindingKind::Unknown: break;
    }
    return "unknown";
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool processRunning(const std::string& findingText) {
    const DWORD id = static_cast<DWORD>(std::strtoul(processIdOfFinding(findingText).c_str(), nullptr, 10));
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process)
        return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// Still in its place as the scan found it. A value the repair was to empty counts as
// there while it holds data.
bool stillThere(const ReportTree::Finding& finding) {
    const FindingKind kind = findingKindOf(finding.text);
    const std::string path = FindingObjectPath(finding.text);
    switch (kind) {
    case FindingKind::Process: return processRunning(finding.text);
    case FindingKind::Folder: return folderExists(path);
    case FindingKind::RegistryKey:
        return RegistryKey::open(RootKeyOfPath(path), SubKeyOfPath(path), KEY_READ).exists();
    case FindingKind::RegistryValue: {
        const auto value = splitRegistryValueFinding(finding.text);
        if (!value)
            return false;
        const RegistryKey key = RegistryKey::open(RootKeyOfPath(value->keyPath), SubKeyOfPath(value->keyPath), KEY_READ);
        if (!finding.resetMarker)
            return key.hasValue(value->valueName);
        const auto data = key.readText(value->valueName);
        return data && !data->empty();
    }
    default: return fileExists(path);
    }
}

bool heldInSet(const std::string& path, const BackupSet& stored) {
    const std::string wanted = upperAscii(path);
    const auto same = [&wanted](const QuarantinedObject& object) { return upperAscii(object.originalPath) == wanted; };
    return std::any_of(stored.files.begin(), stored.files.end(), same) ||
           std::any_of(stored.folders.begin(), stored.folders.end(), same);
}

// The log's lines that name the object, as the repair wrote them.
std::string logAbout(const ReportTree::Finding& finding, const std::vector<std::string>& log) {
    std::vector<std::string> needles;
    if (const auto value = splitRegistryValueFinding(finding.text))
        needles = {quoted(value->valueName) + " in " + quoted(value->keyPath)};
    else
        needles = {quoted(FindingObjectPath(finding.text))};
    std::string reason;
    for (const std::string& line : log)
        for (const std::string& needle : needles)
            if (line.find(needle) != std::string::npos) {
                reason += (reason.empty() ? "" : " ") + line;
                break;
            }
    return reason.empty() ? "The object is still in its place; the repair log does not name it." : reason;
}

} // namespace

FindingRecord findingRecord(const std::string& threat, const std::string& findingText, FindingStatus status,
                            const SignatureArrays& signatures) {
    const FindingKind kind = findingKindOf(findingText);
    FindingRecord record;
    record.kind = kindName(kind);
    record.threat = ThreatNameOf(threat);
    const int described =
        findSignature(signatures.SpywareDescriptions, &TSpywareDescription::ThreatName, record.threat);
    if (described >= 0) {
        const TSpywareDescription& description = signatures.SpywareDescriptions[static_cast<std::size_t>(described)];
        record.category = std::string(description.Category);
        record.level = std::string(description.Level);
    }
    if (const auto value = splitRegistryValueFinding(findingText)) {
        record.object = registryValuePath(*value);
        record.registryKey = value->keyPath;
        record.valueName = value->valueName;
        record.registryView = value->view;
    } else {
        record.object = FindingObjectPath(findingText);
        if (kind == FindingKind::RegistryKey)
            record.registryView = splitRegistryViewMark(record.object).view;
    }
    record.text = findingText;
    record.status = status;
    return record;
}

void judgeRepair(std::vector<FindingRecord>& findings, const std::vector<ReportTree::Finding>& repaired,
                 const RepairResult& result) {
    for (const ReportTree::Finding& finding : repaired) {
        const auto record = std::find_if(findings.begin(), findings.end(), [&finding](const FindingRecord& candidate) {
            return candidate.status == FindingStatus::Found && candidate.text == finding.text;
        });
        if (record == findings.end())
            continue;
        const bool process = findingKindOf(finding.text) == FindingKind::Process;
        const bool inSet = !result.set.empty() && !process;
        if (!stillThere(finding)) {
            record->status = inSet ? FindingStatus::Quarantined : FindingStatus::Removed;
            record->set = inSet ? result.set : std::string();
        } else if (inSet && heldInSet(FindingObjectPath(finding.text), result.stored)) {
            record->status = FindingStatus::RestartPending;
            record->set = result.set;
        } else {
            record->status = FindingStatus::Failed;
            record->reason = logAbout(finding, result.log);
        }
    }
}
