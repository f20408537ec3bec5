#include "app/cli/ScanRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

using nlohmann::ordered_json;

std::size_t countOf(const ScanRecord& record, FindingStatus status) {
    return static_cast<std::size_t>(
        std::count_if(record.findings.begin(), record.findings.end(),
                      [status](const FindingRecord& finding) { return finding.status == status; }));
}

const char* statusName(FindingStatus status) {
    switch (status) {
    case FindingStatus::Ignored: return "ignored";
    case FindingStatus::Found: return "found";
    case FindingStatus::Quarantined: return "quarantined";
    case FindingStatus::Removed: return "removed";
    case FindingStatus::RestartPending: return "restart-pending";
    case FindingStatus::Failed: return "failed";
    }
    return "found";
}

const char* scanKindName(ScanKind kind) {
    switch (kind) {
    case ScanKind::Quick: return "quick";
    case ScanKind::Full: return "full";
    case ScanKind::Folder: return "folder";
    }
    return "quick";
}

// The program's own half (the only one of a 32-bit system) keeps the name it had
// before the 64-bit half was read: peers rely on it.
const char* registryViewName(RegistryView view) { return view == RegistryView::Bits64 ? "64-bit" : "native32"; }

} // namespace

ExitCode exitCodeOf(const ScanRecord& record) {
    const std::size_t found = record.findings.size() - countOf(record, FindingStatus::Ignored);
    if (found == 0)
        return ExitCode::NothingFound;
    if (!record.command.repair)
        return ExitCode::FoundNotRepaired;
    if (countOf(record, FindingStatus::Failed) > 0)
        return ExitCode::SomeNotRepaired;
    if (countOf(record, FindingStatus::RestartPending) > 0)
        return ExitCode::RestartNeeded;
    return ExitCode::AllRepaired;
}

const char* exitCodeName(ExitCode code) {
    switch (code) {
    case ExitCode::NothingFound: return "nothing-found";
    case ExitCode::FoundNotRepaired: return "found-not-repaired";
    case ExitCode::Error: return "error";
    case ExitCode::AllRepaired: return "all-repaired";
    case ExitCode::SomeNotRepaired: return "some-not-repaired";
    case ExitCode::RestartNeeded: return "restart-needed";
    case ExitCode::AlreadyRunning: return "already-running";
    }
    return "error";
}

std::string isoTime(const UtcTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

std::string scanRecordJson(const ScanRecord& record, ExitCode code,
                           const std::function<std::string(const std::string&)>& toUtf8) {
    ordered_json scan = {{"kind", scanKindName(record.command.kind)}};
    if (record.command.kind == ScanKind::Folder)
        scan["folder"] = toUtf8(record.command.folder);
    scan["repair"] = record.command.repair;
    scan["liveUpdate"] = record.command.liveUpdate ? ordered_json(toUtf8(record.liveUpdate)) : ordered_json(nullptr);
    scan["started"] = isoTime(record.started);
    scan["ended"] = isoTime(record.ended);

    ordered_json findings = ordered_json::array();
    for (const FindingRecord& finding : record.findings) {
        ordered_json entry = {{"kind", finding.kind},
                              {"threat", toUtf8(finding.threat)},
                              {"category", toUtf8(finding.category)},
                              {"level", toUtf8(finding.level)},
                              {"object", toUtf8(finding.object)},
                              {"text", toUtf8(finding.text)}};
        if (finding.kind == "registry-value") {
            entry["key"] = toUtf8(finding.registryKey);
            entry["valueName"] = toUtf8(finding.valueName);
        }
        entry["view"] = finding.registryView ? ordered_json(registryViewName(*finding.registryView)) : ordered_json(nullptr);
        entry["status"] = statusName(finding.status);
        entry["set"] = finding.set.empty() ? ordered_json(nullptr) : ordered_json(toUtf8(finding.set));
        entry["reason"] = finding.reason.empty() ? ordered_json(nullptr) : ordered_json(toUtf8(finding.reason));
        findings.push_back(std::move(entry));
    }
    ordered_json questions = ordered_json::array();
    for (const AnsweredQuestion& question : record.questions)
        questions.push_back({{"caption", toUtf8(question.caption)},
                             {"text", toUtf8(question.text)},
                             {"answer", question.answer}});
    ordered_json repairLog = ordered_json::array();
    for (const std::string& line : record.repairLog)
        repairLog.push_back(toUtf8(line));

    const std::size_t ignored = countOf(record, FindingStatus::Ignored);
    const ordered_json report = {
        {"format", "Varnholt scan report"},
        {"formatVersion", 1},
        {"program", {{"name", "Varnholt"}, {"version", toUtf8(record.programVersion)}}},
        {"machine", toUtf8(record.machine)},
        {"scan", scan},
        {"database",
         {{"serial", record.databaseSerial ? ordered_json(record.databaseSerial) : ordered_json(nullptr)},
          {"checksum", record.databaseChecksum},
          {"date", record.databaseDate ? ordered_json(isoTime(*record.databaseDate)) : ordered_json(nullptr)},
          {"signatures", record.signatureCount}}},
        {"counts",
         {{"scanned", record.objectsScanned},
          {"found", record.findings.size() - ignored},
          {"ignored", ignored},
          {"quarantined", countOf(record, FindingStatus::Quarantined)},
          {"removed", countOf(record, FindingStatus::Removed)},
          {"restartPending", countOf(record, FindingStatus::RestartPending)},
          {"failed", countOf(record, FindingStatus::Failed)},
          {"notRepaired", countOf(record, FindingStatus::Found)}}},
        {"findings", findings},
        {"questions", questions},
        {"repairLog", repairLog},
        {"exitCode", static_cast<int>(code)},
        {"result", exitCodeName(code)},
    };
    return report.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\r\n";
}

std::string summaryLine(const ScanRecord& record, ExitCode code) {
    const std::size_t ignored = countOf(record, FindingStatus::Ignored);
    std::string line = "Varnholt: " + std::to_string(record.findings.size() - ignored) + " found, " +
                       std::to_string(ignored) + " ignored";
    if (record.command.repair)
        line += ", " + std::to_string(countOf(record, FindingStatus::Quarantined)) + " quarantined, " +
                std::to_string(countOf(record, FindingStatus::Removed)) + " removed, " +
                std::to_string(countOf(record, FindingStatus::RestartPending)) + " at the next restart, " +
                std::to_string(countOf(record, FindingStatus::Failed)) + " failed";
    return line + "; exit code " + std::to_string(static_cast<int>(code)) + " (" + exitCodeName(code) + ").";
}
