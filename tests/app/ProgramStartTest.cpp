// The real Varnholt.exe of the build's program folder, started as a user starts it.
#include "settings/IniFile.h"
#include "support/TempFolder.h"
#include "support/UiPump.h"
#include "support/UiWindows.h"
#include "update/HostTools.h"
#include "update/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using testsupport::TempFolder;

// Owns one started process through its handle. The tests declare it after the folder it runs from,
// so it is destroyed first, while the folder is still there.
class Program {
public:
    Program(const std::filesystem::path& executable, const std::string& arguments) {
        // The quotes keep a path with spaces in one piece, as no separate application name is
        // passed. The string is not const because CreateProcessA takes a writable buffer.
        std::string commandLine = "\"" + executable.string() + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // The program starts with its own folder as the working directory. If the start fails,
        // process_ stays null, which started() reports; the tests assert it before they use
        // anything else.
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            executable.parent_path().string().c_str(), &startup, &started))
            return;
        CloseHandle(started.hThread);
        // An open process handle keeps Windows from giving the id to another process, so id_ goes
        // on naming this one even after it has ended.
        process_ = started.hProcess;
        id_ = started.dwProcessId;
    }
    ~Program() {
        // A wait of 0 only asks for the state, and WAIT_TIMEOUT means still running. This ends a
        // program that a failed assertion has left open, while one that has closed by itself is
        // not touched.
        if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_, 1);
        if (process_)
            CloseHandle(process_);
    }
    bool started() const { return process_ != nullptr; }
    HANDLE handle() const { return process_; }
    DWORD id() const { return id_; }
    bool waitForExit(DWORD milliseconds) const { return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0; }
    // Its main window, once it has one.
    HWND mainWindow() const {
        // Polls for up to 20 seconds and returns null if no window appears. The window may be
        // found before it is shown, so a test that needs it finished has to wait for that itself.
        HWND window = nullptr;
        testsupport::pumpMessagesUntil(
            [&] {
                window = nullptr;
                // Passing the last window found as the starting point makes the search go on
                // behind it. The process id decides which one counts, because another running copy
                // has windows of the same class.
                for (HWND w = FindWindowExA(nullptr, nullptr, "TKestrumMainForm", nullptr); w;
                     w = FindWindowExA(nullptr, w, "TKestrumMainForm", nullptr)) {
                    DWORD owner = 0;
                    GetWindowThreadProcessId(w, &owner);
                    if (owner == id_)
                        window = w;
                }
                return window != nullptr;
            },
            20000);
        return window;
    }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// A folder holding a copy of the program and its settings (an update server that refuses).
class ProgramCopy {
public:
    ProgramCopy() {
        const char* dist = std::getenv("VARNHOLT_DIST");
        // A constructor cannot use ASSERT, so without the variable no file is copied, and each
        // test asserts that the executable exists before it starts it.
        if (dist)
            std::filesystem::copy_file(std::filesystem::path(dist) / "Varnholt.exe", executable);
        folder.write("Varnholt.ini", "[Update]\r\nServer=http://127.0.0.1:9\r\n");
    }
    // Must be declared before executable, whose initial value is built from this folder's path.
    // Members are initialised in the order of their declaration.
    TempFolder folder;
    const std::filesystem::path executable = folder.path() / "Varnholt.exe";
};

// The names of the privileges enabled in the process's token.
std::set<std::string> enabledPrivileges(HANDLE process) {
    // Every failure below ends in an empty or shorter set and not in an error.
    std::set<std::string> names;
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return names;
    DWORD size = 0;
    // This first call has no buffer and is meant to fail; it only reports the size needed for the
    // second.
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size && GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
        const auto& privileges = *reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges.PrivilegeCount; ++i) {
            LUID luid = privileges.Privileges[i].Luid;
            char name[64] = "";
            // Set anew for each privilege, because the lookup overwrites it with the length of the
            // name it found.
            DWORD length = sizeof name;
            // A token also lists privileges it holds but has switched off; only those with the
            // enabled bit count.
            if ((privileges.Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) &&
                LookupPrivilegeNameA(nullptr, &luid, name, &length))
                names.insert(name);
        }
    }
    CloseHandle(token);
    return names;
}

// Switches a privilege that the token already holds; it cannot add one. Failures are not reported,
// so the caller has to check the outcome with enabledPrivileges().
void setOwnPrivilege(const char* name, bool enabled) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    // An attribute of 0 disables the privilege but leaves it in the token, so a child process that
    // inherits the token can enable it again.
    TOKEN_PRIVILEGES change{1, {{{}, enabled ? static_cast<DWORD>(SE_PRIVILEGE_ENABLED) : 0}}};
    if (LookupPrivilegeValueA(nullptr, name, &change.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &change, 0, nullptr, nullptr);
    CloseHandle(token);
}

// The text of a message box: its static controls.
std::string messageBoxText(HWND box) {
    std::string text;
    for (HWND child = FindWindowExA(box, nullptr, "Static", nullptr); child;
         child = FindWindowExA(box, child, "Static", nullptr))
        text += testsupport::windowText(child);
    return text;
}

// Counts the windows of all processes, hidden ones included. The expected counts of 1 and 0 hold
// only while no other copy of the program runs on the desktop.
int mainWindowCount() {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, "TKestrumMainForm", nullptr); w;
         w = FindWindowExA(nullptr, w, "TKestrumMainForm", nullptr))
        ++count;
    return count;
}

TEST(ProgramStart, ASecondStartHandsOverAndTheFirstWritesItsStatisticsAtTheEnd) {
    const char* dist = std::getenv("VARNHOLT_DIST");
    ASSERT_NE(dist, nullptr);
    TempFolder folder;
    const std::filesystem::path executable = folder.path() / "Varnholt.exe";
    std::filesystem::copy_file(std::filesystem::path(dist) / "Varnholt.exe", executable);
    // The count of 41 differs from the default of 0 used when reading it back, so a lost entry
    // cannot pass for a kept one.
    folder.write("Varnholt.ini", "[Update]\r\nServer=http://127.0.0.1:9\r\n[General]\r\nTotalScans=41\r\n");

    Program first(executable, "");
    ASSERT_TRUE(first.started());
    HWND window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testsupport::windowText(window), "KestrumMainForm");
    EXPECT_EQ(testsupport::readFile(folder.path() / "Version.dat"), "402\r\n");

    Program second(executable, "/full");
    ASSERT_TRUE(second.started());
    // The second program has to end by itself, without a close message, and must leave just the
    // first one's window behind.
    EXPECT_TRUE(second.waitForExit(20000));
    EXPECT_EQ(mainWindowCount(), 1);

    // Posted and not sent, so the test does not wait inside the other program's handling of the
    // close.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.waitForExit(20000));
    // Read only after the first program has ended, because the statistics are written at its end.
    // Each default passed below differs from the value expected, so a missing entry fails the
    // check.
    const IniFile settings((folder.path() / "Varnholt.ini").string());
    EXPECT_EQ(settings.readInteger("General", "TotalScans", 0), 41);
    EXPECT_FALSE(settings.readBool("General", "FirstRun", true));
    EXPECT_EQ(settings.readString("General", "LastScanPerformed", ""), "-1");
}

// The hidden window of the tray cannot be brought to the foreground from outside: the
// running program brings it back itself when asked.
TEST(ProgramStart, ASecondStartBringsTheWindowBackFromTheTray) {
    ProgramCopy program;
    ASSERT_TRUE(std::filesystem::exists(program.executable));
    Program first(program.executable, "/s");
    ASSERT_TRUE(first.started());
    HWND window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    // The main form is owned by another window, and that owner is the one with the task-bar
    // button. In the tray it is both minimised and hidden.
    const HWND taskbarWindow = GetWindow(window, GW_OWNER);
    // mainWindow() can return while the start is still going on, so the tray state is waited for
    // and not checked once.
    ASSERT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return IsIconic(taskbarWindow) && !IsWindowVisible(taskbarWindow); }, 20000))
        << "the first start did not go to the tray";
    ASSERT_FALSE(IsWindowVisible(window));

    Program second(program.executable, "");
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(second.waitForExit(20000));
    // The second program may end before the first has acted on its request, so the window's return
    // is polled for as well.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000));
    EXPECT_FALSE(IsIconic(taskbarWindow));
    EXPECT_TRUE(IsWindowVisible(taskbarWindow)) << "the task-bar button is back";
    EXPECT_EQ(mainWindowCount(), 1);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.waitForExit(20000));
}

// A network attacker, or a broken proxy, answers the start-up's requests one byte every
// 5 s: the program waits 5 s for the server at most, its first run included, whether it
// asks for "version.txt" or, with the publisher's key, for the signed manifest and its
// signature.
TEST(ProgramStart, TheMainWindowIsUpWithinSixSecondsWhileTheServerTricklesItsAnswer) {
    // Static and made before the loop, so one publisher lasts for both passes.
    static const testsupport::TestPublisher publisher;
    for (const std::string& publicKey : {std::string(), publisher.publicKey()}) {
        SCOPED_TRACE(publicKey.empty() ? "no publisher key" : "a publisher key");
        // A new folder for each pass, so that the second is a first run too and finds no settings
        // or files of the first.
        ProgramCopy program;
        ASSERT_TRUE(std::filesystem::exists(program.executable));
        TempFolder served;
        testsupport::LocalHttpServer trickling(served.path(), testsupport::LocalHttpServer::Answer::Trickle);
        // Replaces the settings that ProgramCopy wrote. The empty string stands for the case
        // without a key, where the PublicKey entry is left out altogether.
        program.folder.write("Varnholt.ini", "[Update]\r\nServer=" + trickling.address() + "\r\n" +
                                                 (publicKey.empty() ? "" : "PublicKey=" + publicKey + "\r\n"));
        const DWORD started = GetTickCount();
        Program running(program.executable, "");
        ASSERT_TRUE(running.started());
        HWND window = running.mainWindow();
        // The clock starts before the process does, so loading the program counts too. The
        // unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it
        // gives 512 ms.
        const DWORD took = GetTickCount() - started;
        ASSERT_NE(window, nullptr);
        // Five seconds of waiting for the server and one for everything else.
        EXPECT_LT(took, 6000u);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(running.waitForExit(20000));
    }
}

TEST(ProgramStart, TheMainWindowEnablesThePrivilegesTheRepairsNeed) {
    ProgramCopy program;
    ASSERT_TRUE(std::filesystem::exists(program.executable));
    const char* const needed[] = {"SeSecurityPrivilege", "SeTakeOwnershipPrivilege", "SeBackupPrivilege",
                                  "SeRestorePrivilege", "SeDebugPrivilege"};
    // The program starts with the test's token: none of them may come from there.
    for (const char* name : needed)
        setOwnPrivilege(name, false);
    // Checks the test's own token, since setOwnPrivilege() gives no result. A privilege still
    // enabled here would be inherited, and the test would prove nothing about the program.
    const std::set<std::string> inherited = enabledPrivileges(GetCurrentProcess());
    for (const char* name : needed)
        ASSERT_FALSE(inherited.contains(name)) << name;

    Program running(program.executable, "");
    ASSERT_TRUE(running.started());
    HWND window = running.mainWindow();
    ASSERT_NE(window, nullptr);
    // The window exists from the start of its creation; shown, it is made.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return IsWindowVisible(window) != FALSE; }, 20000));
    // The program can enable only what its token holds, so the account running the test must have
    // all five privileges.
    const std::set<std::string> enabled = enabledPrivileges(running.handle());
    for (const char* name : needed)
        EXPECT_TRUE(enabled.contains(name)) << name;
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(running.waitForExit(20000));
}

TEST(ProgramStart, AFailureWhileTheMainWindowIsMadeIsShownAsFatalBeforeTheEnd) {
    ProgramCopy program;
    ASSERT_TRUE(std::filesystem::exists(program.executable));
    program.folder.write("Varnholt.db", "any content: the loader first asks for a temporary file");
    // No usable temporary folder: the signature loader cannot make its work files.
    const std::string missing = (program.folder.path() / "no such folder").string();
    char savedTmp[MAX_PATH] = "", savedTemp[MAX_PATH] = "";
    // A variable that is not set leaves its buffer empty. The restore below then passes null,
    // which removes the variable again and does not set it to an empty text.
    GetEnvironmentVariableA("TMP", savedTmp, MAX_PATH);
    GetEnvironmentVariableA("TEMP", savedTemp, MAX_PATH);
    SetEnvironmentVariableA("TMP", missing.c_str());
    SetEnvironmentVariableA("TEMP", missing.c_str());
    // A child gets its copy of the environment when it is created, so both variables are changed
    // just around this start. They are put back before the assertion that follows, which would
    // otherwise leave the test with the wrong folder still set.
    Program running(program.executable, "");
    SetEnvironmentVariableA("TMP", *savedTmp ? savedTmp : nullptr);
    SetEnvironmentVariableA("TEMP", *savedTemp ? savedTemp : nullptr);
    ASSERT_TRUE(running.started());

    HWND box = nullptr;
    testsupport::pumpMessagesUntil(
        [&] {
            // Class #32770 is the system's dialog class, which message boxes use. The wait also
            // stops when the program has ended, so a silent exit fails at once and not after 20
            // seconds.
            box = testsupport::findTopLevel("#32770", "Fatal Error", true);
            return box != nullptr || running.waitForExit(0);
        },
        20000);
    ASSERT_NE(box, nullptr) << "the program ended without a word";
    const std::string text = messageBoxText(box);
    EXPECT_EQ(text.rfind("An error has occured in Varnholt. Please report this back to us for further investigation "
                         "and please also provide the error message shown below: ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("GetTempFileName API failed."), std::string::npos) << text;
    // The failed main window must already be gone while the box is still open.
    EXPECT_EQ(mainWindowCount(), 0);
    // The command that the OK button would send; it closes the box, and the program then has to
    // end by itself.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(running.waitForExit(20000));
}

} // namespace
