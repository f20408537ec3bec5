/*
 * Runs the built monitor program from a temp folder and follows it from outside, by its window,
 * its processes and its Run value. The program folder is redirected to the temp folder, so
 * StartActiveMonitorProgram finds the copy there or, in the second test, nothing. Starting and
 * stopping take effect in another process, so most results are awaited with pumpUntil.
 */
#include "protection/ActiveMonitorProgram.h"

#include "ProtectionTestSupport.h"
#include "components/ActiveMonitorNames.h"
#include "components/ProcessList.h"
#include "support/TempFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Changes only the letters a to z, enough to compare the paths here without regard to case.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

// Compares the full path, so a monitor running from another folder is not counted. The list is
// built anew on each call, which lets the count be polled.
int runningCopies(const std::string& program) {
    int copies = 0;
    const TProcessList processes;
    for (int i = 0; i < processes.Count(); ++i) {
        const TProcess* process = processes.Item(i);
        if (upper(process->ExeFolder() + process->ExeName()) == upper(program))
            ++copies;
    }
    return copies;
}

HWND monitorWindow() { return FindWindowA(activeMonitorWindowClass, activeMonitorCaption); }

// The window is shown once the program has done its start-up work.
bool monitorShown() {
    const HWND window = monitorWindow();
    return window != nullptr && IsWindowVisible(window);
}

} // namespace

TEST(ActiveMonitorProgram, StartedOnEveryCallOnceAndStoppedWithItsRunValue) {
    ASSERT_EQ(monitorWindow(), nullptr) << "an active monitor is running already";
    SavedUserValue runValue{userRunKeyPath, activeMonitorRunValue};
    testsupport::TempFolder temp;
    ProgramFolderOverride programFolder{temp.withSlash()};
    const std::string program = temp.withSlash() + activeMonitorFileName;
    const std::string built = std::string(std::getenv("VARNHOLT_DIST")) + activeMonitorFileName;
    ASSERT_TRUE(CopyFileA(built.c_str(), program.c_str(), FALSE));

    StartActiveMonitorProgram();
    // The Run value is read only after the window shows, since the program writes it during
    // start-up.
    ASSERT_TRUE(pumpUntil(monitorShown, 10'000));
    const HWND first = monitorWindow();
    EXPECT_EQ(runValue.read(), "\"" + program + "\"");

    // A page change starts it again; the new copy sees the first one and ends.
    for (int pageChange = 0; pageChange < 2; ++pageChange)
        followActiveMonitorSetting(true);
    // Up to three processes can exist for a moment, the first and two later copies, so the count
    // is awaited rather than read once.
    EXPECT_TRUE(pumpUntil([&] { return runningCopies(program) == 1; }, 30'000));
    // The same handle proves that the first copy survived and not a later one.
    EXPECT_EQ(monitorWindow(), first);

    followActiveMonitorSetting(false);
    EXPECT_TRUE(pumpUntil([] { return monitorWindow() == nullptr; }, 10'000));
    EXPECT_EQ(runningCopies(program), 0);
    EXPECT_FALSE(runValue.read());
}

TEST(ActiveMonitorProgram, StoppingWhatIsNotRunningOnlyRemovesTheRunValue) {
    SavedUserValue runValue{userRunKeyPath, activeMonitorRunValue};
    testsupport::TempFolder temp;
    ProgramFolderOverride programFolder{temp.withSlash()};
    // The value names a program outside the program folder and must go all the same.
    runValue.write("\"C:\\Elsewhere\\Varnholt Active Monitor.exe\"");
    StopActiveMonitorProgram();
    EXPECT_FALSE(runValue.read());

    // A missing program fails without a message (a box would be counted, not wait).
    int boxes = 0;
    // The responder holds a reference to boxes, so the previous one is put back before the test
    // returns.
    const auto previous = ui::setMessageBoxResponder([&](const std::string&, const std::string&, UINT) {
        ++boxes;
        return IDOK;
    });
    EXPECT_NO_THROW(StartActiveMonitorProgram());
    ui::setMessageBoxResponder(previous);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(monitorWindow(), nullptr);
}
