// The real Varnholt.exe of the build's program folder, started as a user starts it.
#include "app/settings/IniFile.h"
#include "support/TempFolder.h"
#include "support/UiPump.h"
#include "support/UiWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>

namespace {

using testsupport::TempFolder;

class Program {
public:
    Program(const std::filesystem::path& executable, const std::string& arguments) {
        std::string commandLine = "\"" + executable.string() + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            executable.parent_path().string().c_str(), &startup, &started))
            return;
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        id_ = started.dwProcessId;
    }
    ~Program() {
        if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_, 1);
        if (process_)
            CloseHandle(process_);
    }
    bool started() const { return process_ != nullptr; }
    bool waitForExit(DWORD milliseconds) const { return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0; }
    // Its main window, once it has one.
    HWND mainWindow() const {
        HWND window = nullptr;
        testsupport::pumpMessagesUntil(
            [&] {
                window = nullptr;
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
    folder.write("Varnholt.ini", "[Update]\r\nServer=http://127.0.0.1:9\r\n[General]\r\nTotalScans=41\r\n");

    Program first(executable, "");
    ASSERT_TRUE(first.started());
    HWND window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testsupport::windowText(window), "KestrumMainForm");
    EXPECT_EQ(testsupport::readFile(folder.path() / "Version.dat"), "402\r\n");

    Program second(executable, "/full");
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(second.waitForExit(20000));
    EXPECT_EQ(mainWindowCount(), 1);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.waitForExit(20000));
    const IniFile settings((folder.path() / "Varnholt.ini").string());
    EXPECT_EQ(settings.readInteger("General", "TotalScans", 0), 41);
    EXPECT_FALSE(settings.readBool("General", "FirstRun", true));
    EXPECT_EQ(settings.readString("General", "LastScanPerformed", ""), "-1");
}

} // namespace
