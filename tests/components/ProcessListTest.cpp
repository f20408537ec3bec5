/*
 * Checks the process list against processes the tests know: their own and a helper program started
 * from a temp folder. ChildProcess starts and ends the helper, while findProcess and hasModule
 * look it up by identifier and module name. Some checks depend on the Windows family, because the
 * two families report processes differently.
 */
#include "components/ProcessList.h"

#include "EmbeddedHelper.h"
#include "WindowsTestSupport.h"
#include "components/WindowsFamily.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// A running copy of the helper program, ended and released with the object.
class ChildProcess {
public:
    // If the start fails, the constructor throws and the destructor does not run; there are no
    // handles to close then.
    explicit ChildProcess(const std::string& program) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // The quotes keep a folder name with spaces from being split into arguments.
        std::string commandLine = "\"" + program + "\"";
        if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info_))
            throw std::runtime_error("cannot start " + program);
        // Only the process handle is needed later; closing the thread handle does not affect the
        // running child.
        CloseHandle(info_.hThread);
    }
    ~ChildProcess() { end(); }
    // A copy would terminate the process and close the same handle a second time.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    // Terminates the process, waits for its end and lets go of its handle, so that
    // nothing keeps the ended process alive.
    void end() {
        if (info_.hProcess == nullptr)
            return;
        TerminateProcess(info_.hProcess, 0);
        WaitForSingleObject(info_.hProcess, 10000);
        CloseHandle(info_.hProcess);
        // Makes a further call return at once, so a test may call end itself before the destructor
        // does. The identifier stays readable.
        info_.hProcess = nullptr;
    }

private:
    PROCESS_INFORMATION info_{};
};

// Gives null when the list has no process with this identifier, which the tests use to check that
// one is gone.
const TProcess* findProcess(const TProcessList& list, DWORD id) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Item(i)->ProcessID() == id)
            return list.Item(i);
    }
    return nullptr;
}

// The name must be passed in lower case, as only the module's side is converted.
bool hasModule(const TProcess& process, const std::string& name) {
    for (int i = 0; i < process.Count(); ++i) {
        if (lowerAscii(process.Module(i)->ModuleName()) == name)
            return true;
    }
    return false;
}

} // namespace

TEST(ProcessList, EnumeratesThroughTheInterfaceOfTheReportedFamily) {
    EXPECT_EQ(IsNtFamily(), !runningAsWindows98Copy());
}

TEST(ProcessList, ChildProcessIsListedWithItsPathAndModulesUntilItEnds) {
    testsupport::TempFolder folder;
    const std::string program = writeHelperProgram(folder.withSlash(), "sleeper.exe");
    // Declared after the folder and so destroyed before it: the program must have ended before its
    // file can be deleted.
    ChildProcess child(program);

    // A new process loads its modules after CreateProcess returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        // A new list on each pass, so that modules loaded since the last look are seen.
        TProcessList list;
        const TProcess* listed = findProcess(list, child.id());
        if (listed != nullptr && hasModule(*listed, "kernel32.dll")) {
            EXPECT_EQ(lowerAscii(listed->ExeName()), "sleeper.exe");
            // Tool help on Windows 98 names the executable with its folder; Wine's
            // tool help, like that of the NT family, gives the file name alone.
            if (IsNtFamily() || !listed->ExeFolder().empty()) {
                EXPECT_EQ(lowerAscii(listed->ExeFolder()), lowerAscii(folder.withSlash()));
            }
            // Stops here if there are too few modules, since Module(0) is used below. That first
            // module must be the executable itself.
            ASSERT_GE(listed->Count(), 2);
            EXPECT_EQ(lowerAscii(listed->Module(0)->ModuleName()), "sleeper.exe");
            EXPECT_EQ(lowerAscii(listed->Module(0)->ModuleFolder()), lowerAscii(folder.withSlash()));
            EXPECT_NE(listed->ProcessHandle(), nullptr);
            break;
        }
        // Bounds the wait at about ten seconds, in case the child never shows up completely.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child never showed its modules";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    child.end();
    const TProcessList after;
    EXPECT_EQ(findProcess(after, child.id()), nullptr);
}

TEST(ProcessList, OwnProcessIsListedAndRefreshEnumeratesAgain) {
    TProcessList list;
    const TProcess* own = findProcess(list, GetCurrentProcessId());
    ASSERT_NE(own, nullptr);
    // Position 0 means the name starts with this text; whatever follows it is left open.
    EXPECT_EQ(lowerAscii(own->ExeName()).find("components_tests"), 0u) << own->ExeName();

    const int countBefore = list.Count();
    list.Refresh();
    EXPECT_NE(findProcess(list, GetCurrentProcessId()), nullptr);
    EXPECT_GT(countBefore, 0);
}

TEST(ProcessList, IndexOutsideTheRangeGivesNothing) {
    const TProcessList list;
    ASSERT_GT(list.Count(), 0);
    EXPECT_EQ(list.Item(-1), nullptr);
    // Count is one past the last valid index, so this is the nearest index that must give null.
    EXPECT_EQ(list.Item(list.Count()), nullptr);

    const TProcess* process = list.Item(0);
    EXPECT_EQ(process->Module(-1), nullptr);
    EXPECT_EQ(process->Module(process->Count()), nullptr);
}

TEST(ProcessList, ProcessFromAnUnknownIdentifierIsRefused) {
    try {
        // Relies on no running process having this very high identifier. The constructor must
        // throw, or FAIL is reached.
        TProcess process(0xFFFFFFF0u);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Bad Process ID");
    }
}

TEST(ProcessList, ProcessFromItsIdentifierReadsItsExecutable) {
    if (!IsNtFamily())
        GTEST_SKIP() << "a process is made from its identifier on the NT family only";
    const TProcess own(GetCurrentProcessId());
    EXPECT_EQ(lowerAscii(own.ExeName()).find("components_tests"), 0u) << own.ExeName();
    ASSERT_GT(own.Count(), 0);
    EXPECT_EQ(lowerAscii(own.Module(0)->ModuleName()), lowerAscii(own.ExeName()));
}
