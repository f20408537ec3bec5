#include "protection/BootScan.h"

#include "components/RegistryKey.h"
#include "components/Wow64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <windows.h>

namespace {

constexpr const char* winlogon = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// The half of the key Winlogon reads: the 64-bit one on 64-bit Windows (boot_scan_tests-win64),
// the one there is on 32-bit Windows.
std::optional<std::string> readValue(const char* name, RegistryView view = RegistryView::Bits64) {
    return RegistryKey::open(HKEY_LOCAL_MACHINE, winlogon, KEY_QUERY_VALUE, view).readText(name);
}

void writeValue(const char* name, const std::optional<std::string>& value, RegistryView view = RegistryView::Bits64) {
    const RegistryKey key = RegistryKey::open(HKEY_LOCAL_MACHINE, winlogon, KEY_SET_VALUE, view);
    ASSERT_TRUE(key.isOpen());
    if (value)
        key.writeText(name, *value);
    else
        key.deleteValue(name);
}

// The test program is the running program here, so its own quoted path is what ScheduleBootScan
// must enter.
std::string ownShellCommand() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return "\"" + std::string(path) + "\" /scanboot";
}

// The test works on the prefix's real Winlogon key and puts both values back.
class BootScanTest : public ::testing::Test {
protected:
    ~BootScanTest() override {
        writeValue("Shell", savedShell_);
        writeValue("oldShell", savedOldShell_);
    }

    // Both are read while the fixture is constructed, before a test body changes anything.
    std::optional<std::string> savedShell_ = readValue("Shell");
    std::optional<std::string> savedOldShell_ = readValue("oldShell");
};

TEST_F(BootScanTest, ScheduleSavesTheShellAndPutsTheProgramInItsPlace) {
    struct Case {
        std::optional<std::string> shell;
        const char* saved;
    };
    // With no Shell value, explorer.exe is saved, so there is always a shell to go back to.
    const Case cases[] = {
        {std::string("explorer.exe"), "explorer.exe"},
        {std::string("C:\\Tools\\myshell.exe -x"), "C:\\Tools\\myshell.exe -x"},
        {std::nullopt, "explorer.exe"},
    };
    for (const auto& c : cases) {
        writeValue("Shell", c.shell);
        // A shell saved by the case before would otherwise be kept and the new one not stored.
        writeValue("oldShell", std::nullopt);
        ScheduleBootScan();
        EXPECT_EQ(readValue("oldShell"), c.saved);
        EXPECT_EQ(readValue("Shell"), ownShellCommand());
    }
}

TEST_F(BootScanTest, ScheduledTwiceTheFirstSavedShellStays) {
    writeValue("Shell", std::string("explorer.exe"));
    ScheduleBootScan();
    // By now Shell holds the boot scan command. Saving it again would overwrite explorer.exe, and
    // the user's shell would be lost.
    ScheduleBootScan();
    EXPECT_EQ(readValue("oldShell"), "explorer.exe");
    EXPECT_EQ(readValue("Shell"), ownShellCommand());
}

TEST_F(BootScanTest, TheBootScanStartPutsTheShellBack) {
    writeValue("Shell", std::string("explorer.exe"));
    ScheduleBootScan();
    EXPECT_TRUE(UndoBootScanShell(ownShellCommand()));
    EXPECT_EQ(readValue("Shell"), "explorer.exe");
    EXPECT_EQ(readValue("oldShell"), std::nullopt);

    // Without a saved shell the Windows shell is the one written back.
    writeValue("Shell", ownShellCommand());
    // The switch counts in capitals too, and behind a program name without quotes or path.
    EXPECT_TRUE(UndoBootScanShell("varnholt.exe /SCANBOOT"));
    EXPECT_EQ(readValue("Shell"), "explorer.exe");
}

TEST_F(BootScanTest, OtherStartsLeaveTheShellAlone) {
    writeValue("Shell", std::string("custom.exe"));
    // The two values differ, so a wrong undo would show as explorer.exe in Shell.
    writeValue("oldShell", std::string("explorer.exe"));
    // "/s" is only the beginning of /scanboot and must not count as the switch; the empty line
    // must not either.
    for (const char* commandLine : {"\"C:\\V\\Varnholt.exe\"", "\"C:\\V\\Varnholt.exe\" /full", "varnholt /s", ""}) {
        EXPECT_FALSE(UndoBootScanShell(commandLine)) << commandLine;
        EXPECT_EQ(readValue("Shell"), "custom.exe");
        EXPECT_EQ(readValue("oldShell"), "explorer.exe");
    }
}

// On 64-bit Windows the half this program sees is not the one Winlogon reads: the
// boot-time scan is set and undone in Winlogon's half and the other stays as it was.
TEST_F(BootScanTest, TheShellIsChangedInTheHalfWinlogonReads) {
    if (!runsUnderWow64())
        GTEST_SKIP() << "one half only";
    const std::optional<std::string> nativeShell = readValue("Shell", RegistryView::Native);
    const std::optional<std::string> nativeOldShell = readValue("oldShell", RegistryView::Native);
    writeValue("Shell", std::string("explorer.exe"));
    ScheduleBootScan();
    EXPECT_EQ(readValue("Shell"), ownShellCommand());
    EXPECT_EQ(readValue("Shell", RegistryView::Native), nativeShell);
    EXPECT_TRUE(UndoBootScanShell(ownShellCommand()));
    EXPECT_EQ(readValue("Shell"), "explorer.exe");
    EXPECT_EQ(readValue("Shell", RegistryView::Native), nativeShell);
    EXPECT_EQ(readValue("oldShell", RegistryView::Native), nativeOldShell);
}

} // namespace
