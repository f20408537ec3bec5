/*
 * Checks how a boot scan takes the place of the Windows shell and gives it back, using the values
 * Shell and oldShell of the Winlogon key. ScheduleBootScan moves the present shell to oldShell and
 * enters this program with /scanboot. UndoBootScanShell, given the command line of a start,
 * reverses that only if the switch is in it. The fixture saves both values before each test and
 * restores them afterwards, as the tests write to the real key.
 */
#include "protection/BootScan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <windows.h>

namespace {

constexpr const char* winlogon = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

std::optional<std::string> readValue(const char* name) {
    char text[1024] = {};
    // The byte held back keeps the text terminated even if the stored string has no zero at its
    // end.
    DWORD size = sizeof text - 1;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, winlogon, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const LONG result = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

// No value means the entry is deleted, so a state read with readValue can be written back as it
// was. A failed ASSERT leaves only this function; the calling test goes on.
void writeValue(const char* name, const std::optional<std::string>& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, winlogon, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    if (value)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>(value->size() + 1));
    else
        RegDeleteValueA(key, name);
    RegCloseKey(key);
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

} // namespace
