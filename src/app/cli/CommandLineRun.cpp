#include "app/cli/CommandLineRun.h"

#include "app/cli/Console.h"
#include "app/cli/FindingOutcomes.h"
#include "app/cli/RunResponder.h"
#include "app/cli/ScanRecord.h"
#include "app/startup/AdministratorCheck.h"
#include "app/window/ApplicationWindow.h"
#include "app/window/MainForm.h"
#include "components/FileState.h"
#include "components/ProgramFolder.h"
#include "components/VersionInfo.h"
#include "components/WholeFile.h"
#include "findings/FullScanReport.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "signatures/DatabaseSettings.h"
#include "signatures/DatabaseStatus.h"
#include "signatures/FileChecksum.h"
#include "ui/Exceptions.h"
#include "update/DatabaseDownloadCheck.h"
#include "update/InstalledVersion.h"
#include "ui/Form.h"
#include "workshop/AdvancedForm.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <variant>

namespace {

UtcTime utcOf(const SYSTEMTIME& time) {
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

UtcTime utcNow() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return utcOf(now);
}

std::string machineName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = sizeof name;
    return GetComputerNameA(name, &length) ? std::string(name, length) : std::string();
}

std::string programVersion() {
    TVersionInfo info;
    info.SetFileName(RunningExecutablePath());
    return info.GetVersionString("ProductVersion");
}

// FindFirstFile, not GetFileAttributesEx: Windows 95 lacks the latter.
std::optional<UtcTime> lastWriteOf(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE found = FindFirstFileA(path.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(found);
    SYSTEMTIME time;
    if (!FileTimeToSystemTime(&data.ftLastWriteTime, &time))
        return std::nullopt;
    return utcOf(time);
}

std::size_t signatureCount(const SignatureArrays& arrays) {
    return arrays.MaliciousActiveX.size() + arrays.VirusIDs.size() + arrays.SpywareFiles.size() +
           arrays.SpywareFolders.size() + arrays.SpywareRegistryKeys.size() + arrays.SpywareRegistryValues.size() +
           arrays.SpywareRegistryDeep.size() + arrays.SpywareWildcards.size() + arrays.SpywareCookieNames.size() +
           arrays.SpywareCookieStrings.size() + arrays.SpywareProcesses.size() + arrays.SpywareMD5s.size();
}

// The program's ANSI texts in UTF-8. The 95 family may lack the UTF-8 code page; there a
// character outside ASCII becomes "?".
std::string ansiToUtf8(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(wideLength, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        std::string plain = text;
        std::replace_if(plain.begin(), plain.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
        return plain;
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// Fails the run before anything was scanned or changed.
struct RunRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Run {
public:
    Run(ScanCommand command, Console& console) : command_(withFullFolder(std::move(command))), console_(console) {
        record_.command = command_;
        record_.started = utcNow();
        record_.machine = machineName();
        record_.programVersion = programVersion();
    }

    ExitCode execute();

private:
    void checkReportPaths() const;
    void checkDatabase() const;
    void createWindow();
    void liveUpdate();
    void scan();
    void writeScanReports();
    void repair();
    void write(const std::optional<std::string>& path, const std::string& content);

    static ScanCommand withFullFolder(ScanCommand command);

    const ScanCommand command_;
    Console& console_;
    ScanRecord record_;
    ApplicationWindow application_;
    std::unique_ptr<TKestrumMainForm> form_;
    std::string failure_;
};

// A scheduled task starts in the system folder: the folder is named in full, as the
// reports show it.
ScanCommand Run::withFullFolder(ScanCommand command) {
    if (command.kind != ScanKind::Folder)
        return command;
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(command.folder.c_str(), MAX_PATH, full, nullptr);
    if (length > 0 && length < MAX_PATH)
        command.folder = full;
    // Shown without a trailing separator, as the findings name the files below it.
    while (command.folder.size() > 3 && command.folder.back() == '\\')
        command.folder.pop_back();
    return command;
}

void Run::checkReportPaths() const {
    for (const auto* path : {&command_.textReport, &command_.jsonReport, &command_.workshopLog})
        if (*path && !canWriteReplacing(**path))
            throw RunRefused("The report file \"" + **path + "\" cannot be written.");
    if (command_.kind == ScanKind::Folder && !folderExists(command_.folder))
        throw RunRefused("The folder \"" + command_.folder + "\" does not exist.");
}

// The database is tried before the window exists: the window's creation writes the
// settings' defaults, and a run refused for want of a database changes nothing.
void Run::checkDatabase() const {
    const std::string database = ProgramFolder() + "Varnholt.db";
    const auto bytes = readWholeFile(database);
    if (!bytes)
        throw RunRefused("The spyware database \"" + database + "\" could not be loaded: " + DatabaseMissing);
    if (!isSignatureDatabase(*bytes, readDatabaseKeys(IniFile(SettingsFileName()))))
        throw RunRefused("The spyware database \"" + database + "\" could not be loaded: " + DatabaseFormatWrong);
}

// The window a user would see, made as the program makes it; its own command line is
// empty, so none of the window's switches applies, and it leaves the Active Monitor
// programs alone.
void Run::createWindow() {
    form_.reset();
    form_ = std::make_unique<TKestrumMainForm>(CommandLine{}, application_, AdvancedFormSetup{},
                                               WindowStart::ByCommandLine);
    const std::string& failure = form_->databaseStatus().databaseFailure();
    if (!failure.empty())
        throw RunRefused("The spyware database \"" + ProgramFolder() + "Varnholt.db\" could not be loaded: " + failure);
    // An error inside a page ends the run instead of showing the fatal-error box.
    ui::setExceptionHandler([this](const std::exception& error) { failure_ = error.what(); });
    form_->onIgnoredFinding = [this](const std::string& threat, const std::string& findingText) {
        record_.findings.push_back(findingRecord(threat, findingText, FindingStatus::Ignored, form_->signatures()));
    };
    const std::string database = ProgramFolder() + "Varnholt.db";
    record_.databaseSerial = readInstalledVersionFile(ProgramFolder() + "Version.dat").databaseSerial;
    record_.databaseChecksum = FileChecksum(database);
    record_.databaseDate = lastWriteOf(database);
    record_.signatureCount = signatureCount(form_->signatures());
}

// The Update page's button; a database it installs takes effect in a new window, as at
// the next start. What it said is its last box, or else its status line. A failed update
// leaves the installed database, with which the scan goes on, as in the window.
void Run::liveUpdate() {
    const std::string database = ProgramFolder() + "Varnholt.db";
    const std::string before = FileChecksum(database);
    const std::size_t questionsBefore = record_.questions.size();
    form_->updatePage().btnStartUpdateClick();
    record_.liveUpdate = record_.questions.size() > questionsBefore ? record_.questions.back().text
                                                                    : form_->updatePage().lblUpdateStatus.text();
    if (FileChecksum(database) != before)
        createWindow();
}

void Run::scan() {
    if (command_.quiet) {
        form_->runFirstShowSteps();
    } else {
        application_.showTaskbarButton();
        form_->showFirstTime();
    }
    form_->showPage(TKestrumMainForm::ScanNowPage);
    if (command_.kind == ScanKind::Folder)
        form_->scanDriver().startFolderScan(command_.folder);
    else
        form_->startScan(command_.kind == ScanKind::Full);
    if (!failure_.empty())
        throw std::runtime_error(failure_);
    record_.objectsScanned = form_->scanDriver().counters().objectsScanned;
    // "Show Results" (or, with nothing found, the way back): the Report page adds the
    // trace counts the full report shows.
    form_->scanDriver().btnStop2Click();
    for (const ReportTree::Finding& finding : form_->reportTree().findings())
        record_.findings.push_back(findingRecord(finding.threatText, finding.text, FindingStatus::Found,
                                                 form_->signatures()));
}

void Run::write(const std::optional<std::string>& path, const std::string& content) {
    if (path && !writeFileReplacing(*path, content))
        throw std::runtime_error("The report file \"" + *path + "\" could not be written.");
}

void Run::writeScanReports() {
    if (command_.textReport)
        write(command_.textReport, fullReportFileText(gatherFullScanReport(form_->reportTree())));
    if (command_.workshopLog) {
        TAdvancedForm* workshop = form_->advancedWorkshop();
        if (!workshop)
            throw std::runtime_error("The Advanced Workshop could not be made, so it has no scan log.");
        write(command_.workshopLog, workshop->scanPage().reportText());
    }
}

// The Repair button with every finding ticked, into the quarantine whatever the setting
// says (nobody is watching the run); the setting itself is left as it is.
void Run::repair() {
    const QuarantineLayout layout = currentQuarantineLayout();
    const std::vector<std::string> setsBefore = IniFile(layout.indexFile()).sectionNames();
    const std::vector<ReportTree::Finding> ticked = form_->reportTree().checkedFindings();
    SettingsRecord& settings = form_->settings();
    const bool quarantineSetting = settings.Quarantine;
    settings.Quarantine = true;
    form_->repairPage().btnRepairClick();
    settings.Quarantine = quarantineSetting;
    if (!failure_.empty())
        throw std::runtime_error(failure_);

    RepairResult result;
    result.log = form_->repairPage().RepairLog.lines();
    for (const std::string& set : IniFile(layout.indexFile()).sectionNames())
        if (std::find(setsBefore.begin(), setsBefore.end(), set) == setsBefore.end())
            result.set = set;
    if (!result.set.empty()) {
        try {
            // A set of the scan's repair: the workshop's INI files and roots play no part.
            result.stored = loadBackupSet(layout, result.set, RestoreScope{});
        } catch (...) {
            // Judged by the objects alone.
        }
    }
    judgeRepair(record_.findings, ticked, result);
    record_.repairLog = result.log;
    form_->repairPage().btnFinishClick();
}

ExitCode Run::execute() {
    if (!IsAdministrator())
        throw RunRefused("You must be logged in as a system administrator to run this program!");
    checkReportPaths();
    checkDatabase();
    if (command_.quiet)
        ui::keepFormsHidden();
    RunResponder responder(command_.quiet, record_.questions);
    createWindow();
    if (command_.liveUpdate)
        liveUpdate();
    scan();
    writeScanReports();
    if (command_.repair && !form_->reportTree().empty()) {
        responder.confirmNext();
        repair();
    }
    record_.ended = utcNow();
    const ExitCode code = exitCodeOf(record_);
    if (command_.jsonReport)
        write(command_.jsonReport, scanRecordJson(record_, code, ansiToUtf8));
    console_.write(summaryLine(record_, code) + "\r\n");
    return code;
}

int refuse(Console& console, const std::string& message) {
    console.write("Varnholt: " + message + "\r\n");
    return static_cast<int>(ExitCode::Error);
}

} // namespace

int runFromCommandLine(const CommandLine& commandLine) {
    Console console;
    const auto parsed = parseScanCommand(commandLine);
    if (const auto* refused = std::get_if<ScanCommandError>(&parsed)) {
        console.write("Varnholt: " + refused->message + "\r\n" + scanCommandUsage());
        return static_cast<int>(ExitCode::Error);
    }
    const ScanCommand& command = std::get<ScanCommand>(parsed);
    if (command.usage) {
        console.write(scanCommandUsage());
        return static_cast<int>(ExitCode::NothingFound);
    }
    // A window of the program (or another run) is left alone: no hand-over, no second window.
    if (FindWindowA("TKestrumMainForm", nullptr)) {
        console.write("Varnholt: another Varnholt is already running; nothing was scanned.\r\n");
        return static_cast<int>(ExitCode::AlreadyRunning);
    }
    const ui::ExceptionHandler previousHandler = ui::setExceptionHandler({});
    int code;
    try {
        Run run(command, console);
        code = static_cast<int>(run.execute());
    } catch (const RunRefused& refused) {
        code = refuse(console, refused.what());
    } catch (const std::exception& error) {
        code = refuse(console, std::string("the run ended with an error: ") + error.what());
    } catch (...) {
        code = refuse(console, "the run ended with an unknown error.");
    }
    ui::setExceptionHandler(previousHandler);
    return code;
}
