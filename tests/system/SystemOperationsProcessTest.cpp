// Hidden child processes, process termination, privileges and the questions about the
// running system, with real processes under both Windows families.
#include "support/ChildProcess.h"
#include "system/AccessGrants.h"
#include "system/Privileges.h"
#include "system/ProcessOperations.h"
#include "system/RunHidden.h"
#include "system/SystemOperationsTestMode.h"
#include "system/SystemQueries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

namespace {

using sysopstest::inWin98Mode;
using testsupport::ChildProcess;

std::string lowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(RunHidden, ReturnsTheExitCodeOfAHiddenChild) {
    EXPECT_EQ(RunHidden(ChildProcess::commandLine({"exit", "7"})), 7);
    EXPECT_EQ(RunHidden(ChildProcess::commandLine({"show-state"})), SW_HIDE);
}

TEST(RunHidden, MinusOneWhenNothingCanBeStarted) {
    // Built-in commands of the command interpreter are no programs of their own.
    for (const char* line : {"del \"C:\\nothing-here.txt\"", "rd \"C:\\nothing-here\" /s /q",
                             "C:\\missing\\tool.exe /x", ""})
        EXPECT_EQ(RunHidden(line), -1) << line;
}

TEST(ProcessFamily, KillById) {
    const ChildProcess child({"sleep"});
    EXPECT_TRUE(KillProcessById(child.id()));
    ASSERT_TRUE(child.waitForExit(10000));
    EXPECT_EQ(child.exitCode(), 0u);
}

TEST(ProcessFamily, KillOfAnEndedProcessFails) {
    const ChildProcess child({"exit", "0"});
    ASSERT_TRUE(child.waitForExit(10000));
    EXPECT_FALSE(KillProcessById(child.id()));
}

// Not in the Windows 98 mode: Wine's tool help names executables without their
// folders there, so no process has a full path to match.
TEST(ProcessByPath, TerminateByFullPathIgnoringCase) {
    const ChildProcess other({"sleep"});
    const ChildProcess wanted({"sleep"});
    EXPECT_TRUE(TerminateProcessByPath(lowerAscii(wanted.executable())));
    EXPECT_TRUE(wanted.waitForExit(10000));
    EXPECT_FALSE(other.waitForExit(0));
}

TEST(ProcessByPath, TerminateByPathWithoutAMatch) {
    const ChildProcess child({"sleep"});
    EXPECT_FALSE(TerminateProcessByPath(child.executable() + ".other"));
    EXPECT_FALSE(TerminateProcessByPath(""));
    EXPECT_FALSE(child.waitForExit(0));
}

// Wine's notepad of the real system folder: a 64-bit process in the 64-bit prefix
// (system_tests-win64), one of the program's own half elsewhere. Both ends reach it.
TEST(ProcessHalves, A64BitProcessIsEndedById) {
    const testsupport::SystemNotepad notepad;
    EXPECT_TRUE(KillProcessById(notepad.id()));
    EXPECT_TRUE(notepad.waitForExit(10000));
}

TEST(ProcessHalves, A64BitProcessIsEndedByItsSysnativePath) {
    const testsupport::SystemNotepad notepad;
    EXPECT_TRUE(TerminateProcessByPath(lowerAscii(notepad.executable())));
    EXPECT_TRUE(notepad.waitForExit(10000));
}

TEST(PrivilegeFamily, StrictEnablingByFamily) {
    if (inWin98Mode()) {
        // Outside the NT family there are no privileges to refuse.
        EXPECT_TRUE(EnablePrivilegeStrict("SeNoSuchPrivilege", true));
        return;
    }
    EXPECT_TRUE(EnablePrivilegeStrict("SeBackupPrivilege", true));
    EXPECT_TRUE(EnablePrivilegeStrict("SeBackupPrivilege", false));
    try {
        EnablePrivilegeStrict("SeNoSuchPrivilege", true);
        ADD_FAILURE() << "an unknown privilege was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STRNE(error.what(), "");
    }
}

TEST(PrivilegeFamily, StartupPrivilegesAreEnabled) {
    EXPECT_NO_THROW(EnableStartupPrivileges());
    if (!inWin98Mode()) {
        // Enabled now, so switching it to the same state reports it as enabled before.
        EXPECT_EQ(SetPrivilegeState("SeBackupPrivilege", SE_PRIVILEGE_ENABLED), DWORD{SE_PRIVILEGE_ENABLED});
    }
}

TEST(Privileges, SetStateReturnsThePreviousAttributes) {
    if (inWin98Mode())
        GTEST_SKIP() << "no token privileges outside the NT family";
    SetPrivilegeState("SeRestorePrivilege", 0);
    EXPECT_EQ(SetPrivilegeState("SeRestorePrivilege", SE_PRIVILEGE_ENABLED), 0u);
    EXPECT_EQ(SetPrivilegeState("SeRestorePrivilege", SE_PRIVILEGE_ENABLED), DWORD{SE_PRIVILEGE_ENABLED});
    EXPECT_EQ(SetPrivilegeState("SeRestorePrivilege", 0), DWORD{SE_PRIVILEGE_ENABLED});
    EXPECT_EQ(SetPrivilegeState("SeNoSuchPrivilege", SE_PRIVILEGE_ENABLED), 0u);
}

TEST(SystemFamily, VersionCodeOfTheRunningSystem) {
    // Wine's XP mode reports 5.1 on the NT platform; its 98 mode reports 4.10 with the
    // service-pack text " A ", which is the Second Edition; the 64-bit prefix's Windows 10
    // is in no row of the table, yet an NT release after 2000 (system_tests-win64).
    const int expected = testsupport::inWin64Prefix() ? -1 : inWin98Mode() ? 2 : 6;
    EXPECT_EQ(WindowsVersionCode(), expected);
    EXPECT_EQ(IsWin2000OrXP(), expected > 4);
    EXPECT_EQ(IsWin2000OrLater(), !inWin98Mode());
}

TEST(SmallQueries, FixedDrives) {
    EXPECT_TRUE(IsFixedDrive('C'));
    EXPECT_TRUE(IsFixedDrive('c'));
    const DWORD drives = GetLogicalDrives();
    char unused = 0;
    for (char letter = 'Z'; letter > 'C' && unused == 0; --letter)
        if (!(drives & (1u << (letter - 'A'))))
            unused = letter;
    ASSERT_NE(unused, 0);
    EXPECT_FALSE(IsFixedDrive(unused));
}

TEST(SmallQueries, UserNames) {
    const std::string name = GetLoggedOnUserName(false);
    ASSERT_FALSE(name.empty());
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(GetLoggedOnUserName(true), upper);
    // The profile folder of the desktop carries the logon name.
    EXPECT_EQ(lowerAscii(ProfileUserName()), lowerAscii(name));
}

} // namespace
