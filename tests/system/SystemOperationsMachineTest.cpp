// The system operations that touch what the whole machine shares: Explorer, the NT
// family's pending renames and the 95 family's Wininit.ini. This executable runs alone.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "system/FileOperations.h"
#include "system/FileShredder.h"
#include "system/RebootDelete.h"
#include "system/RunHidden.h"
#include "system/SystemOperationsTestMode.h"
#include "system/SystemQueries.h"
#include "components/Wow64.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace {

using sysopstest::inWin98Mode;
using testsupport::ChildProcess;
using testsupport::readFile;
using testsupport::TempFolder;

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string windowsFolder() {
    char folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string shortPath(const std::string& path) {
    char buffer[MAX_PATH + 1] = {};
    GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return buffer;
}

std::set<DWORD> explorerProcessIds() {
    std::set<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(PathFindFileNameA(entry.szExeFile), "explorer.exe") == 0)
            ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

void terminate(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process == nullptr)
        return;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

// Explorers that appear while a test runs are ended with it. Wine's own desktop
// process (an explorer of the system folder) is started beforehand so that it is
// never taken for one of them.
class ExplorerWatch {
public:
    ExplorerWatch() : before_((GetDesktopWindow(), explorerProcessIds())) {}
    ~ExplorerWatch() {
        for (const DWORD id : started())
            terminate(id);
    }
    std::vector<DWORD> started() const {
        std::vector<DWORD> fresh;
        for (const DWORD id : explorerProcessIds())
            if (!before_.count(id))
                fresh.push_back(id);
        return fresh;
    }

private:
    std::set<DWORD> before_;
};

// An Explorer of the Windows folder, as the shell of a real system runs it.
class WindowsFolderExplorer {
public:
    WindowsFolderExplorer() {
        std::string commandLine = "\"" + windowsFolder() + "\\explorer.exe\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started_))
            throw std::runtime_error("cannot start " + commandLine);
        WaitForInputIdle(started_.hProcess, 10000);
    }
    ~WindowsFolderExplorer() {
        TerminateProcess(started_.hProcess, 0);
        CloseHandle(started_.hThread);
        CloseHandle(started_.hProcess);
    }
    DWORD id() const { return started_.dwProcessId; }
    bool ended() const { return WaitForSingleObject(started_.hProcess, 5000) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION started_{};
};

TEST(ExplorerRestart, FileHeldUntilExplorerStopsIsDeleted) {
    const ExplorerWatch explorers;
    const WindowsFolderExplorer explorer;
    TempFolder temp;
    const std::string file = temp.write("in-use.dll", "x");
    // The file stays open for as long as Explorer runs, like a shell extension's.
    const ChildProcess holder({"hold-while", std::to_string(explorer.id()), file});

    EXPECT_TRUE(DeleteFileForced(file));

    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(explorer.ended());
    const auto restarted = explorers.started();
    EXPECT_EQ(std::count(restarted.begin(), restarted.end(), explorer.id()), 0);
    EXPECT_FALSE(restarted.empty()) << "Explorer was not started again";
}

TEST(ExplorerRestart, ShredOverwritesAFileThatCannotBeDeleted) {
    const ExplorerWatch explorers;
    TempFolder temp;
    const std::size_t size = 150000;
    const std::string file = temp.write("kept.doc", std::string(size, 'S'));
    // Readable and writable for others, but not deletable, while this child runs.
    const ChildProcess holder({"hold", file});
    std::vector<std::string> boxes;
    const auto previous = ui::setMessageBoxResponder([&boxes](const std::string& text, const std::string&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });

    EXPECT_FALSE(ShredFile(file));

    ui::setMessageBoxResponder(previous);
    EXPECT_EQ(readFile(file), std::string(size, '\x1F')) << "the last pass writes 31 over the whole file";
    EXPECT_TRUE(boxes.empty());
    // No Explorer of the Windows folder was running, so none was stopped or started.
    EXPECT_TRUE(explorers.started().empty());
}

// The delayed-move list of the NT family: pairs of source and target, an empty target
// meaning delete.
class PendingRenames {
public:
    static constexpr const char* key = "System\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const char* value = "PendingFileRenameOperations";

    static std::vector<std::string> read() {
        std::vector<std::string> entries;
        HKEY session = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &session) != ERROR_SUCCESS)
            return entries;
        DWORD size = 0;
        if (RegQueryValueExA(session, value, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            std::string data(size, '\0');
            RegQueryValueExA(session, value, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
            data.resize(size);
            for (std::size_t start = 0; start < data.size();) {
                const std::size_t end = std::min(data.find('\0', start), data.size());
                entries.push_back(data.substr(start, end - start));
                start = end + 1;
            }
        }
        RegCloseKey(session);
        // The list ends with an empty string of its own.
        while (entries.size() % 2 == 1 && entries.back().empty())
            entries.pop_back();
        return entries;
    }

    // True when the file is listed for deletion.
    static bool listsDelete(const std::string& file) {
        const auto entries = read();
        for (std::size_t i = 0; i + 1 < entries.size(); i += 2)
            if (lstrcmpiA(entries[i].c_str(), ("\\??\\" + file).c_str()) == 0 && entries[i + 1].empty())
                return true;
        return false;
    }

    // Takes the files of a folder off the list again.
    static void forget(const std::string& folder) {
        auto entries = read();
        std::vector<std::string> kept;
        for (std::size_t i = 0; i + 1 < entries.size(); i += 2)
            if (StrStrIA(entries[i].c_str(), folder.c_str()) == nullptr) {
                kept.push_back(entries[i]);
                kept.push_back(entries[i + 1]);
            }
        HKEY session = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, &session) != ERROR_SUCCESS)
            return;
        if (kept.empty()) {
            RegDeleteValueA(session, value);
        } else {
            std::string data;
            for (const auto& entry : kept)
                data += entry + '\0';
            data += '\0';
            RegSetValueExA(session, value, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
        }
        RegCloseKey(session);
    }
};

// Wininit.ini of the Windows folder, put back as it was at the end.
class WininitFile {
public:
    WininitFile() : path_(windowsFolder() + "\\Wininit.ini") {
        if (exists(path_))
            saved_ = readFile(path_);
        DeleteFileA(path_.c_str());
    }
    ~WininitFile() {
        DeleteFileA(path_.c_str());
        if (saved_)
            write(*saved_);
    }
    const std::string& path() const { return path_; }
    void write(const std::string& content) const {
        const HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }

private:
    std::string path_;
    std::optional<std::string> saved_;
};

class RebootDeleteFamily : public testing::Test {
protected:
    ~RebootDeleteFamily() override { PendingRenames::forget(temp.path().string()); }
    TempFolder temp;
    WininitFile wininit;
};

TEST_F(RebootDeleteFamily, NtFamilyListsThePendingDelete) {
    if (inWin98Mode())
        GTEST_SKIP() << "the 95 family has no pending renames";
    const std::string file = temp.write("bad.exe", "x");
    DeleteOnReboot(file);
    EXPECT_TRUE(PendingRenames::listsDelete(file));
    EXPECT_FALSE(exists(wininit.path()));
    EXPECT_TRUE(exists(file)) << "the file stays until the restart";
}

// Windows works through the list at the restart, before any WOW64 exists: under WOW64
// a file of the real system folder (which the program names by its Sysnative path) is
// listed by its System32 path, and one of the system folder the program sees by its
// SysWOW64 path, so that the restart deletes the file the program meant
// (system_machine_tests-win64; on 32-bit Windows both are the system folder's).
TEST_F(RebootDeleteFamily, FilesOfTheSystemFolderAreListedByTheNamesWindowsKnows) {
    if (inWin98Mode())
        GTEST_SKIP() << "the 95 family has no pending renames";
    const std::string windows = windowsFolder();
    const std::string tag = std::to_string(GetCurrentProcessId());
    const std::string system32 = windows + "\\system32\\varnholt-reboot-real-" + tag + ".dll";
    const std::string own = windows + "\\system32\\varnholt-reboot-own-" + tag + ".dll";
    {
        const FileSystemRedirectionOff realSystemFolder;
        CloseHandle(CreateFileA(system32.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }
    CloseHandle(CreateFileA(own.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const std::string ownListed =
        runsUnderWow64() ? windows + "\\SysWOW64\\varnholt-reboot-own-" + tag + ".dll" : own;
    const std::string realNamed = realSystemPath(system32);
    ASSERT_TRUE(exists(realNamed));

    EXPECT_TRUE(DeleteOnReboot(realNamed));
    EXPECT_TRUE(DeleteOnReboot(own));
    const std::string listed = testing::PrintToString(PendingRenames::read());
    EXPECT_TRUE(PendingRenames::listsDelete(system32)) << listed;
    EXPECT_TRUE(PendingRenames::listsDelete(ownListed)) << listed;
    PendingRenames::forget("varnholt-reboot-");
    DeleteFileA(realNamed.c_str());
    DeleteFileA(own.c_str());
}

TEST_F(RebootDeleteFamily, WindowsNt4AlsoUsesThePendingRenames) {
    // Windows NT 4.0 never reads Wininit.ini. A copy of this executable runs as NT 4.0
    // (Wine takes the version per executable name) and schedules the file.
    if (inWin98Mode())
        GTEST_SKIP() << "started from the NT family only";
    const std::string file = temp.write("bad.dll", "x");
    const std::string copyName = "sysops-nt40-" + std::to_string(GetCurrentProcessId()) + ".exe";
    const std::string copy = temp.withSlash() + copyName;
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileA(self, copy.c_str(), FALSE));
    const std::string appDefaults = "Software\\Wine\\AppDefaults\\" + copyName;
    HKEY defaults = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, appDefaults.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &defaults, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(defaults, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("nt40"), 5);
    RegCloseKey(defaults);
    SetEnvironmentVariableA("VARNHOLT_NT4_REBOOT_DELETE", file.c_str());

    const int result = RunHidden("\"" + copy + "\" --gtest_filter=RebootDeleteAsNt4.* --gtest_brief=1");

    SetEnvironmentVariableA("VARNHOLT_NT4_REBOOT_DELETE", nullptr);
    SHDeleteKeyA(HKEY_CURRENT_USER, appDefaults.c_str());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(PendingRenames::listsDelete(file));
    EXPECT_FALSE(exists(wininit.path()));
}

// Runs only inside the NT 4.0 copy started above.
TEST(RebootDeleteAsNt4, SchedulesTheFileItIsGiven) {
    const char* file = std::getenv("VARNHOLT_NT4_REBOOT_DELETE");
    if (file == nullptr)
        GTEST_SKIP() << "runs inside the NT 4.0 copy only";
    ASSERT_EQ(WindowsVersionCode(), 4);
    ASSERT_FALSE(IsWin2000OrXP());
    DeleteOnReboot(file);
}

TEST_F(RebootDeleteFamily, NinetyFiveFamilyCreatesWininit) {
    if (!inWin98Mode())
        GTEST_SKIP() << "Wininit.ini serves the 95 family only";
    const std::string file = temp.write("Long Bad Name.exe", "x");
    DeleteOnReboot(file);
    EXPECT_EQ(readFile(wininit.path()), "[Rename]\r\nNUL=" + shortPath(file) + "\r\n");
    EXPECT_TRUE(exists(file));
}

TEST_F(RebootDeleteFamily, NinetyFiveFamilyAppendsToWininit) {
    if (!inWin98Mode())
        GTEST_SKIP() << "Wininit.ini serves the 95 family only";
    wininit.write("[Other]\r\nkey=Value\r\n");
    const std::string file = temp.write("bad.exe", "x");
    DeleteOnReboot(file);
    DeleteOnReboot(temp.withSlash() + "missing.exe");
    EXPECT_EQ(readFile(wininit.path()), "[OTHER]\r\nKEY=VALUE\r\n[Rename]\r\nNUL=" + shortPath(file) + "\r\n");
}

// A Wininit.ini that is there but cannot be read holds deletions already pending: it
// is never taken for absent and written anew, and the caller learns that nothing was
// scheduled. Here another program holds it and lets nobody read it meanwhile.
TEST_F(RebootDeleteFamily, NinetyFiveFamilyNeverOverwritesAWininitItCannotRead) {
    if (!inWin98Mode())
        GTEST_SKIP() << "Wininit.ini serves the 95 family only";
    const std::string pending = "[RENAME]\r\nNUL=C:\\OLD\\PENDING.EXE\r\n";
    wininit.write(pending);
    const std::string file = temp.write("bad.exe", "x");
    {
        const ChildProcess holder({"hold-exclusive", wininit.path()});
        EXPECT_FALSE(DeleteOnReboot(file));
    }
    EXPECT_EQ(readFile(wininit.path()), pending);

    EXPECT_TRUE(DeleteOnReboot(file));
    EXPECT_EQ(readFile(wininit.path()), "[RENAME]\r\nNUL=" + shortPath(file) + "\r\nNUL=C:\\OLD\\PENDING.EXE\r\n");
}

} // namespace
