// The halves of a 64-bit system as a 32-bit program sees them. The same tests run in
// the 32-bit prefixes, where there is one half, and in the 64-bit prefix (the CTest
// entry components_tests-win64), where the program runs under WOW64.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "components/RecurseDir.h"
#include "components/RegistryKey.h"
#include "components/AsciiCase.h"
#include "components/ProcessList.h"
#include "components/WindowsFamily.h"
#include "components/SpecialFolder.h"
#include "components/Wow64.h"
#include "support/ChildProcess.h"

namespace {

using testsupport::inWin64Prefix;

// The machine a PE file is built for, read from its header.
WORD peMachine(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char dos[0x40] = {};
    file.read(dos, sizeof dos);
    const auto peOffset = *reinterpret_cast<const DWORD*>(dos + 0x3c);
    file.seekg(peOffset + 4);
    WORD machine = 0;
    file.read(reinterpret_cast<char*>(&machine), sizeof machine);
    return machine;
}

std::string systemFolder() {
    char path[MAX_PATH] = {};
    return std::string(path, GetSystemDirectoryA(path, MAX_PATH));
}

// A key below HKLM\Software, which Windows keeps in two halves; removed from both.
class RegistryHalves : public ::testing::Test {
protected:
    const std::string parent = "Software\\VarnholtTests";
    const std::string name = "Wow64-" + std::to_string(GetCurrentProcessId());
    const std::string subkey = parent + "\\" + name;

    void TearDown() override {
        for (const RegistryView view : {RegistryView::Native, RegistryView::Bits64, RegistryView::Bits32})
            DeleteRegistryTree(HKEY_LOCAL_MACHINE, parent, name, view);
    }

    bool sees(RegistryView view) const {
        return RegistryKey::open(HKEY_LOCAL_MACHINE, subkey, KEY_READ, view).hasValue("Planted");
    }
};

} // namespace

TEST(Wow64, TheProcessKnowsItRunsUnderWow64OnlyIn64BitWindows) {
    EXPECT_EQ(runsUnderWow64(), inWin64Prefix());
}

// The real System32 holds 64-bit libraries; what a 32-bit program sees there without
// the switch is SysWOW64's 32-bit ones. The switch ends with its owner.
TEST(Wow64, RedirectionOffShowsTheRealSystemFolderUntilTheOwnerEnds) {
    const std::string kernel = systemFolder() + "\\kernel32.dll";
    {
        const FileSystemRedirectionOff off;
        EXPECT_EQ(off.active(), inWin64Prefix());
        EXPECT_EQ(peMachine(kernel), inWin64Prefix() ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
    }
    EXPECT_EQ(peMachine(kernel), IMAGE_FILE_MACHINE_I386);
}

// Under WOW64 a value written in the 64-bit half is seen there only, and deleted
// there; on 32-bit Windows every half is the one key, and no WOW64 flag reaches the
// system (Windows 2000 and 95 to ME refuse them).
TEST_F(RegistryHalves, AValueOfThe64BitHalfIsSeenAndDeletedInThatHalfOnly) {
    ASSERT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, subkey, KEY_SET_VALUE, RegistryView::Bits64)
                  .writeText("Planted", "C:\\x.exe"),
              ERROR_SUCCESS);
    EXPECT_TRUE(sees(RegistryView::Bits64));
    EXPECT_EQ(sees(RegistryView::Native), !inWin64Prefix());
    EXPECT_EQ(sees(RegistryView::Bits32), !inWin64Prefix());
    EXPECT_EQ(registryViewAccess(RegistryView::Bits64), inWin64Prefix() ? KEY_WOW64_64KEY : 0u);
    EXPECT_EQ(registryViewAccess(RegistryView::Native), 0u);

    EXPECT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, parent, name, RegistryView::Bits64));
    EXPECT_FALSE(RegistryKey::open(HKEY_LOCAL_MACHINE, subkey, KEY_READ, RegistryView::Bits64).exists());
}

TEST_F(RegistryHalves, AScanReadsThe64BitHalfOfRedirectedKeysUnderWow64Only) {
    const std::vector<RegistryView> both{RegistryView::Native, RegistryView::Bits64};
    const std::vector<RegistryView> native{RegistryView::Native};
    EXPECT_EQ(registryViewsOf(RegistryRoot::LocalMachine, "Software\\Microsoft"), inWin64Prefix() ? both : native);
    EXPECT_EQ(registryViewsOf(RegistryRoot::CurrentUser, "Software\\Microsoft"), native);
    EXPECT_EQ(registryViewsOf(RegistryRoot::LocalMachine, "System\\CurrentControlSet"), native);
}

// A tree below the system folder planted in both halves: under WOW64 the walk gives
// the real system folder's files by their Sysnative names, never SysWOW64's; on 32-bit
// Windows both plants are the one folder's files, by their own names.
TEST(Wow64, AWalkBelowTheSystemFolderGivesTheRealFilesEachOnce) {
    const std::string name = "VarnholtWalk-" + std::to_string(GetCurrentProcessId());
    const std::string tree = systemFolder() + "\\" + name;
    const auto plant = [&](const std::string& file) {
        CreateDirectoryA(tree.c_str(), nullptr);
        CreateDirectoryA((tree + "\\sub").c_str(), nullptr);
        CloseHandle(CreateFileA((tree + "\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    };
    {
        const FileSystemRedirectionOff real;
        plant("real.dll");
        plant("sub\\deeper.dll");
    }
    plant("wow.dll");

    std::vector<std::string> walked;
    TRecurseDir walker;
    walker.Directory = tree;
    walker.RealSystemFolder = true;
    walker.OnFileFound = [&](const std::string& file) { walked.push_back(file); };
    walker.Execute();
    std::sort(walked.begin(), walked.end());

    char windows[MAX_PATH] = {};
    const std::string folder =
        inWin64Prefix() ? std::string(windows, GetWindowsDirectoryA(windows, MAX_PATH)) + "\\Sysnative\\" + name : tree;
    std::vector<std::string> expected{folder + "\\real.dll", folder + "\\sub\\deeper.dll"};
    if (!inWin64Prefix())
        expected.push_back(folder + "\\wow.dll");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(walked, expected);

    const auto remove = [&] {
        for (const char* file : {"\\real.dll", "\\sub\\deeper.dll", "\\wow.dll"})
            DeleteFileA((tree + file).c_str());
        RemoveDirectoryA((tree + "\\sub").c_str());
        RemoveDirectoryA(tree.c_str());
    };
    {
        const FileSystemRedirectionOff real;
        remove();
    }
    remove();
}

TEST(Wow64, PathsOfTheSystemFolderAreNamedByTheirSysnativeNameUnderWow64Only) {
    char buffer[MAX_PATH] = {};
    const std::string windows(buffer, GetWindowsDirectoryA(buffer, MAX_PATH));
    const std::string system = systemFolder();
    const std::string real = inWin64Prefix() ? windows + "\\Sysnative" : system;
    std::string lowerSystem = system;
    for (char& c : lowerSystem)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::pair<std::string, std::string> cases[] = {
        {system, real},
        {system + "\\drivers\\x.sys", real + "\\drivers\\x.sys"},
        {lowerSystem + "\\x.dll", (inWin64Prefix() ? real : lowerSystem) + "\\x.dll"},
        {system + "x\\y.dll", system + "x\\y.dll"},  // a sibling whose name starts alike
        {windows + "\\x.exe", windows + "\\x.exe"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(realSystemPath(path), expected) << path;
}

// The names Windows itself knows files by: under WOW64 a file reached through Sysnative
// is System32's, one of the system folder this program sees is SysWOW64's; elsewhere,
// and for a file that does not exist, the path stays as it is.
TEST(Wow64, UnredirectedPathsAreTheNamesWindowsKnowsTheFilesBy) {
    const std::string windows = windowsFolderPath();
    const std::string system = systemFolder();
    const std::string name = "varnholt-unredirected-" + std::to_string(GetCurrentProcessId());
    {
        const FileSystemRedirectionOff real;
        CloseHandle(CreateFileA((system + "\\" + name + "-real.dll").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                                nullptr));
    }
    CloseHandle(CreateFileA((system + "\\" + name + "-own.dll").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                            nullptr));
    const std::string realFile = realSystemPath(system + "\\" + name + "-real.dll");
    const std::pair<std::string, std::string> cases[] = {
        {realFile, system + "\\" + name + "-real.dll"},
        {system + "\\" + name + "-own.dll",
         (inWin64Prefix() ? windows + "\\SysWOW64" : system) + "\\" + name + "-own.dll"},
        {system + "\\" + name + "-missing.dll", system + "\\" + name + "-missing.dll"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(upperAscii(unredirectedPath(path)), upperAscii(expected)) << path;
    DeleteFileA(realFile.c_str());
    DeleteFileA((system + "\\" + name + "-own.dll").c_str());
}

// Wine's 64-bit notepad stands for a 64-bit process: under WOW64 it is listed with its
// full path by its Sysnative name and without modules; elsewhere it is a process of the
// program's own half with its modules.
TEST(Wow64, A64BitProcessIsListedWithItsFullPathAndWithoutModules) {
    if (!IsNtFamily())
        GTEST_SKIP() << "Wine's tool help names executables without their folders";
    const testsupport::SystemNotepad notepad;
    const TProcessList list;
    const TProcess* listed = nullptr;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Item(i)->ProcessID() == notepad.id())
            listed = list.Item(i);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(upperAscii(listed->ExeFolder() + listed->ExeName()), upperAscii(notepad.executable()));
    EXPECT_EQ(listed->Is64Bit(), inWin64Prefix());
    if (inWin64Prefix()) {
        EXPECT_EQ(listed->Count(), 0);
    }
}
