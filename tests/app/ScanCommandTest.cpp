// The administrators' switches and what a run's record says, without Windows.
#include "app/cli/ScanCommand.h"
#include "app/cli/ScanRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

std::variant<ScanCommand, ScanCommandError> parsed(const std::string& arguments) {
    return parseScanCommand(CommandLine::parse("Varnholt.exe " + arguments));
}

TEST(ScanCommand, OnlyItsOwnSwitchesMakeACommandLineRun) {
    // The window's own command lines keep their meaning.
    for (const char* line : {"Varnholt.exe", "Varnholt.exe  /s", "Varnholt.exe /full", "Varnholt.exe /scanboot",
                             "Varnholt.exe /s /x", "Varnholt.exe /bogus"})
        EXPECT_FALSE(isScanCommandLine(CommandLine::parse(line))) << line;
    for (const char* line : {"Varnholt.exe /scan:quick", "Varnholt.exe /QUIET", "Varnholt.exe /?",
                             "Varnholt.exe /Report:x.txt /bogus"})
        EXPECT_TRUE(isScanCommandLine(CommandLine::parse(line))) << line;
}

TEST(ScanCommand, SwitchesInAnyOrderAndCase) {
    const auto result = parsed("/JSON:\"C:\\Shared Reports\\pc.json\" /Repair /scan:FOLDER=\"C:\\My Files\" /quiet "
                               "/report:r.txt /workshoplog:w.txt /update");
    ASSERT_TRUE(std::holds_alternative<ScanCommand>(result));
    const auto& command = std::get<ScanCommand>(result);
    EXPECT_EQ(command.kind, ScanKind::Folder);
    EXPECT_EQ(command.folder, "C:\\My Files");
    EXPECT_TRUE(command.repair && command.quiet && command.liveUpdate);
    EXPECT_EQ(command.jsonReport, "C:\\Shared Reports\\pc.json");
    EXPECT_EQ(command.textReport, "r.txt");
    EXPECT_EQ(command.workshopLog, "w.txt");
    EXPECT_EQ(std::get<ScanCommand>(parsed("/scan:full")).kind, ScanKind::Full);
    EXPECT_FALSE(std::get<ScanCommand>(parsed("/scan:quick")).repair);
}

TEST(ScanCommand, RefusedCommandLinesSayWhy) {
    const struct {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"/scan:quick /bogus", "Unknown argument \"/bogus\""},
        {"/scan:quick extra", "Unknown argument \"extra\""},
        {"/scan:sideways", "quick, full or folder=PATH"},
        {"/scan:folder=", "quick, full or folder=PATH"},
        {"/scan", "quick, full or folder=PATH"},
        {"/scan:quick /scan:full", "Only one /scan"},
        {"/repair /quiet", "No scan was asked for"},
        {"/scan:quick /report", "/report needs a file name"},
        {"/scan:quick /json:", "/json needs a file name"},
        {"/scan:quick /json:a /json:b", "/json is given twice"},
        {"/scan:quick /quiet:yes", "/quiet takes no value"},
    };
    for (const auto& c : cases) {
        const auto result = parsed(c.arguments);
        ASSERT_TRUE(std::holds_alternative<ScanCommandError>(result)) << c.arguments;
        EXPECT_NE(std::get<ScanCommandError>(result).message.find(c.said), std::string::npos)
            << c.arguments << ": " << std::get<ScanCommandError>(result).message;
    }
    EXPECT_TRUE(std::get<ScanCommand>(parsed("/?")).usage);
}

FindingRecord finding(FindingStatus status, const std::string& object = "C:\\x.exe") {
    FindingRecord record;
    record.kind = "file";
    record.threat = "Demo";
    record.object = object;
    record.text = "File: " + object;
    record.status = status;
    return record;
}

TEST(ScanRecord, ExitCodes) {
    using S = FindingStatus;
    const struct {
        bool repair;
        std::vector<FindingStatus> statuses;
        ExitCode code;
    } cases[] = {
        {false, {}, ExitCode::NothingFound},
        {false, {S::Ignored, S::Ignored}, ExitCode::NothingFound},
        {false, {S::Found, S::Ignored}, ExitCode::FoundNotRepaired},
        {true, {S::Quarantined, S::Removed, S::Ignored}, ExitCode::AllRepaired},
        {true, {S::Quarantined, S::RestartPending}, ExitCode::RestartNeeded},
        {true, {S::RestartPending, S::Failed, S::Quarantined}, ExitCode::SomeNotRepaired},
    };
    for (const auto& c : cases) {
        ScanRecord record;
        record.command.repair = c.repair;
        for (const FindingStatus status : c.statuses)
            record.findings.push_back(finding(status));
        EXPECT_EQ(exitCodeOf(record), c.code) << exitCodeName(c.code);
    }
}

std::string asIs(const std::string& text) { return text; }

TEST(ScanRecord, TheJsonReportCarriesEveryFindingAndCount) {
    ScanRecord record;
    record.command.repair = true;
    record.command.kind = ScanKind::Folder;
    record.command.folder = "C:\\Scan \"here\"";
    record.machine = "LAB-07";
    record.programVersion = "1.0";
    record.started = {2027, 1, 3, 2, 5, 9};
    record.ended = {2027, 1, 3, 2, 6, 0};
    record.databaseSerial = 2027010301;
    record.databaseChecksum = "fab266317fb140755931474e0be97fef";
    record.databaseDate = UtcTime{2026, 12, 30, 23, 59, 58};
    record.findings = {finding(FindingStatus::Quarantined, "C:\\a\\b.exe"), finding(FindingStatus::Failed),
                       finding(FindingStatus::Ignored)};
    record.findings[0].set = "46390.5";
    record.findings[1].reason = "Unable to move file \"C:\\x.exe\" to quarantine! The file has been left in place.";
    record.findings[2].kind = "registry-value";
    record.findings[2].registryView = RegistryView::Native;
    record.findings[2].registryKey = "HKEY_CURRENT_USER\\Software\\Demo";
    record.findings[2].valueName = "C:\\Demo\\hook.dll";
    record.questions = {{"Warning", "Restart now?", "No"}};

    const auto json = nlohmann::json::parse(scanRecordJson(record, exitCodeOf(record), asIs));
    EXPECT_EQ(json["machine"], "LAB-07");
    EXPECT_EQ(json["program"]["version"], "1.0");
    EXPECT_EQ(json["scan"]["kind"], "folder");
    EXPECT_EQ(json["scan"]["folder"], "C:\\Scan \"here\"");
    EXPECT_EQ(json["scan"]["started"], "2027-01-03T02:05:09Z");
    EXPECT_EQ(json["scan"]["ended"], "2027-01-03T02:06:00Z");
    EXPECT_EQ(json["database"]["serial"], 2027010301);
    EXPECT_EQ(json["database"]["checksum"], "fab266317fb140755931474e0be97fef");
    EXPECT_EQ(json["database"]["date"], "2026-12-30T23:59:58Z");
    EXPECT_EQ(json["counts"]["found"], 2);
    EXPECT_EQ(json["counts"]["ignored"], 1);
    EXPECT_EQ(json["counts"]["quarantined"], 1);
    EXPECT_EQ(json["counts"]["failed"], 1);
    ASSERT_EQ(json["findings"].size(), 3u);
    EXPECT_EQ(json["findings"][0]["object"], "C:\\a\\b.exe");
    EXPECT_EQ(json["findings"][0]["status"], "quarantined");
    EXPECT_EQ(json["findings"][0]["set"], "46390.5");
    EXPECT_TRUE(json["findings"][0]["view"].is_null());
    EXPECT_EQ(json["findings"][1]["status"], "failed");
    EXPECT_EQ(json["findings"][1]["reason"], record.findings[1].reason);
    EXPECT_EQ(json["findings"][2]["status"], "ignored");
    EXPECT_EQ(json["findings"][2]["view"], "native32");
    EXPECT_EQ(json["findings"][2]["key"], "HKEY_CURRENT_USER\\Software\\Demo");
    EXPECT_EQ(json["findings"][2]["valueName"], "C:\\Demo\\hook.dll");
    EXPECT_FALSE(json["findings"][0].contains("valueName"));
    EXPECT_EQ(json["questions"][0]["answer"], "No");
    EXPECT_EQ(json["exitCode"], 4);
    EXPECT_EQ(json["result"], "some-not-repaired");
}

// The program's own half keeps its name; a finding of the 64-bit half says so.
TEST(ScanRecord, RegistryFindingsNameTheHalfTheyWereReadIn) {
    ScanRecord record;
    record.findings = {finding(FindingStatus::Found, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo"),
                       finding(FindingStatus::Found, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo (64-bit)")};
    record.findings[0].registryView = RegistryView::Native;
    record.findings[1].registryView = RegistryView::Bits64;
    const auto json = nlohmann::json::parse(scanRecordJson(record, exitCodeOf(record), asIs));
    EXPECT_EQ(json["findings"][0]["view"], "native32");
    EXPECT_EQ(json["findings"][1]["view"], "64-bit");
}

// A file name from a shared folder is outside data: whatever bytes it holds, the report
// stays JSON (a stray byte becomes U+FFFD instead of ending the run or breaking the file).
TEST(ScanRecord, NamesWithAnyBytesStayValidJson) {
    ScanRecord record;
    record.findings = {finding(FindingStatus::Found, std::string("C:\\caf\xE9\\\x01\"},{\"x.exe"))};
    const auto json = nlohmann::json::parse(scanRecordJson(record, ExitCode::FoundNotRepaired, asIs));
    ASSERT_EQ(json["findings"].size(), 1u);
    EXPECT_EQ(json["findings"][0]["object"], "C:\\caf\xEF\xBF\xBD\\\x01\"},{\"x.exe");
}

TEST(ScanRecord, TheConsoleLineNamesTheOutcome) {
    ScanRecord record;
    record.command.repair = true;
    record.findings = {finding(FindingStatus::Quarantined), finding(FindingStatus::Failed)};
    EXPECT_EQ(summaryLine(record, exitCodeOf(record)),
              "Varnholt: 2 found, 0 ignored, 1 quarantined, 0 removed, 0 at the next restart, 1 failed; "
              "exit code 4 (some-not-repaired).");
}

} // namespace
