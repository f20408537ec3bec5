// The text rules of the system operations: finding texts, folder parts, registry
// paths, command lines, the Wininit.ini rewrite and the release codes.
#include "system/CommandLines.h"
#include "system/PathText.h"
#include "system/RegistryPathText.h"
#include "system/ToolPathText.h"
#include "system/VersionCode.h"
#include "system/WininitText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(FindingText, ObjectPathOfEveryFindingKind) {
    const TextCase cases[] = {
        {"File: C:\\x.exe", "C:\\x.exe"},
        {"Folder: C:\\Program Files\\Bad Toolbar", "C:\\Program Files\\Bad Toolbar"},
        {"Cookie: C:\\Cookies\\ann@ads[1].txt", "C:\\Cookies\\ann@ads[1].txt"},
        {"Process in memory [PID 1234]: C:\\WINDOWS\\bad.exe", "C:\\WINDOWS\\bad.exe"},
        {"Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad", "HKEY_LOCAL_MACHINE\\Software\\Bad"},
        {"Registry value: \"Bad\"; Location: \"HKEY_CURRENT_USER\\Software\\Run\"",
         "\"Bad\"; Location: \"HKEY_CURRENT_USER\\Software\\Run\""},
        {"File: \"C:\\WINDOWS\\SYSTEM32\\X.EXE\" is infected with the virus W32.Bad",
         "C:\\WINDOWS\\SYSTEM32\\X.EXE"},
        // A file path with a colon of its own is cut only at the first colon.
        {"File: C:\\a:stream", "C:\\a:stream"},
        // Degenerate texts: no closing quote, nothing after the colon, no colon.
        {"File: \"C:\\open", "C:\\open"},
        {"File:", ""},
        {"no colon", "no colon"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindingObjectPath(c.input), c.expected) << c.input;
}

TEST(FindingText, FolderPartKeepsTheLastBackslash) {
    const TextCase cases[] = {
        {"C:\\Windows\\notepad.exe", "C:\\Windows\\"},
        {"C:\\Windows\\", "C:\\Windows\\"},
        {"C:\\", "C:\\"},
        {"notepad.exe", ""},
        // Only a backslash ends the folder, not a drive colon.
        {"C:notepad.exe", ""},
        {"\\\\server\\share\\f.txt", "\\\\server\\share\\"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderPart(c.input), c.expected) << c.input;
}

TEST(FindingText, ProfileNameIsTheFolderHoldingTheDesktop) {
    const TextCase cases[] = {
        {"C:\\Documents and Settings\\Ann\\Desktop", "Ann"},
        {"C:\\users\\root\\Desktop\\", "root"},
        {"C:\\WINDOWS\\Desktop", "WINDOWS"},
        {"Desktop", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profileNameFromDesktopFolder(c.input), c.expected) << c.input;
}

TEST(RegistryPathText, RootNamesRoundTrip) {
    const RegistryRoot named[] = {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,
                                  RegistryRoot::LocalMachine, RegistryRoot::Users,
                                  RegistryRoot::CurrentConfig, RegistryRoot::DynData};
    for (const auto root : named)
        EXPECT_EQ(registryRootFromName(registryRootName(root)), root) << registryRootName(root);
    EXPECT_EQ(registryRootName(RegistryRoot::PerformanceData), "HKEY_PERFORMANCE_DATA");
}

TEST(RegistryPathText, RootFromNameIgnoresCaseAndFallsBackToPerformanceData) {
    const struct {
        const char* name;
        RegistryRoot root;
    } cases[] = {
        {"hkey_local_machine", RegistryRoot::LocalMachine},
        {"Hkey_Current_User", RegistryRoot::CurrentUser},
        {"HKEY_DYN_DATA", RegistryRoot::DynData},
        {"HKEY_PERFORMANCE_DATA", RegistryRoot::PerformanceData},
        {"HKLM", RegistryRoot::PerformanceData},
        {"HKEY_LOCAL_MACHINE\\Software", RegistryRoot::PerformanceData},
        {"", RegistryRoot::PerformanceData},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registryRootFromName(c.name), c.root) << c.name;
}

TEST(RegistryPathText, KeyLocationDefaultsToTheCurrentUser) {
    const struct {
        const char* path;
        RegistryRoot root;
        const char* subkey;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\Vendor\\Key", RegistryRoot::LocalMachine,
         "Software\\Vendor\\Key"},
        {"hkey_users\\.DEFAULT", RegistryRoot::Users, ".DEFAULT"},
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot, ""},
        {"HKEY_CURRENT_CONFIG\\System", RegistryRoot::CurrentConfig, "System"},
        // An unknown root stays the current user's and its subkey is the rest.
        {"HKLM\\Software\\X", RegistryRoot::CurrentUser, "Software\\X"},
        {"HKEY_PERFORMANCE_DATA\\X", RegistryRoot::CurrentUser, "X"},
    };
    for (const auto& c : cases) {
        const auto location = locateRegistryKey(c.path);
        EXPECT_EQ(location.root, c.root) << c.path;
        EXPECT_EQ(location.subkey, c.subkey) << c.path;
    }
}

// A path of a root alone names no key: deleting or exporting it would take the root.
TEST(RegistryPathText, OnlyAKeyBelowTheRootIsNamed) {
    const struct {
        const char* path;
        bool belowRoot;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software", true},
        {"HKEY_LOCAL_MACHINE\\\\Software", true},
        {"HKEY_LOCAL_MACHINE\\Software\\", true},
        {"HKEY_LOCAL_MACHINE", false},
        {"HKEY_LOCAL_MACHINE\\", false},
        {"HKEY_LOCAL_MACHINE\\\\", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesKeyBelowRoot(c.path), c.belowRoot) << c.path;
    EXPECT_TRUE(namesSubkey("Software"));
    EXPECT_FALSE(namesSubkey(""));
    EXPECT_FALSE(namesSubkey("\\\\"));
}

TEST(RegistryPathText, ShortRootPath) {
    const TextCase cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\X", "MACHINE\\Software\\X"},
        {"hkey_current_user\\Software\\X", "CURRENT_USER\\Software\\X"},
        {"HKEY_USERS\\.DEFAULT", "USERS\\.DEFAULT"},
        {"HKEY_CLASSES_ROOT\\CLSID\\{1}", "CLASSES_ROOT\\CLSID\\{1}"},
        {"HKEY_CONFIG\\System", "CONFIG\\System"},
        {"HKEY_CURRENT_CONFIG\\System", "HKEY_CURRENT_CONFIG\\System"},
        {"hklm\\Software", "hklm\\Software"},
        {"HKEY_LOCAL_MACHINE", "MACHINE"},
        {"HKEY_LOCAL_MACHINE\\", "MACHINE\\"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortRootPath(c.input), c.expected) << c.input;
}

TEST(CommandLines, ArePutTogetherWithQuotedPaths) {
    const struct {
        std::optional<std::string> built;
        const char* expected;
    } cases[] = {
        {moveCommandLine("C:\\a b\\x.exe", "C:\\Q\\x.exe"),
         "move /y \"C:\\a b\\x.exe\" \"C:\\Q\\x.exe\""},
        {removeFolderCommandLine("C:\\Bad Folder"), "rd \"C:\\Bad Folder\" /s /q"},
        {deleteFileCommandLine("C:\\x y.dll"), "del \"C:\\x y.dll\""},
        {grantFullAccessCommandLine("C:\\Bad Folder", "Ann"), "cacls \"C:\\Bad Folder\" /E /G Ann:F"},
        {grantVolumeInfoCommandLine("D:\\", "Ann"),
         "cacls \"D:\\System Volume Information\" /E /G Ann:F"},
        {revokeVolumeInfoCommandLine("D:\\", "Ann"),
         "cacls \"D:\\System Volume Information\" /E /R Ann"},
        {grantRegistryKeyCommandLine("MACHINE\\Software\\Bad Key", "Ann"),
         "chacl -t r -D -g Ann:f 'MACHINE\\Software\\Bad Key'"},
        {exportRegistryCommandLine("C:\\Q\\set 1.reg", "HKEY_LOCAL_MACHINE\\Software\\Bad"),
         "regedit.exe /S /E \"C:\\Q\\set 1.reg\" \"HKEY_LOCAL_MACHINE\\Software\\Bad\""},
        // The 32-bit registry editor sees the native half only; the other half goes
        // through the registry access tool.
        {exportRegistryCommandLine("C:\\Q\\set 1.reg", "HKEY_LOCAL_MACHINE\\Software\\Bad", RegistryView::Bits64),
         "reg.exe export \"HKEY_LOCAL_MACHINE\\Software\\Bad\" \"C:\\Q\\set 1.reg\" /y /reg:64"},
        {importRegistryCommandLine("C:\\Q\\set 1.reg"), "regedit.exe /s \"C:\\Q\\set 1.reg\""},
        {importRegistryCommandLine("C:\\Q\\set 1.reg", RegistryView::Bits64),
         "reg.exe import \"C:\\Q\\set 1.reg\" /reg:64"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.built.has_value()) << c.expected;
        EXPECT_EQ(*c.built, c.expected);
    }
}

TEST(CommandLines, NoneForAPathThatWouldBreakItsQuoting) {
    const std::optional<std::string> refused[] = {
        exportRegistryCommandLine("C:\\Q\\1.reg", "HKEY_CURRENT_USER\\Software\\a\"b"),
        exportRegistryCommandLine("C:\\Q\\1\".reg", "HKEY_CURRENT_USER\\Software\\a"),
        exportRegistryCommandLine("C:\\Q\\1.reg", "HKEY_LOCAL_MACHINE\\Software\\a\" /f", RegistryView::Bits64),
        importRegistryCommandLine("C:\\Q\\1\".reg", RegistryView::Bits64),
        grantRegistryKeyCommandLine("CURRENT_USER\\Software\\it's", "Ann"),
        moveCommandLine("C:\\a\" \"C:\\b", "C:\\c"),
        moveCommandLine("C:\\a", "C:\\b\""),
        removeFolderCommandLine("C:\\\" /s"),
        deleteFileCommandLine("C:\\x\""),
        grantFullAccessCommandLine("C:\\x\" /T", "Ann"),
        revokeVolumeInfoCommandLine("C:\\\"", "Ann"),
    };
    for (const auto& line : refused)
        EXPECT_FALSE(line.has_value()) << *line;
    // The registry access tool quotes with single quotes, so a double quote may stay.
    EXPECT_TRUE(grantRegistryKeyCommandLine("CURRENT_USER\\Software\\a\"b", "Ann").has_value());
}

TEST(ToolPathText, EveryToolLiesInTheFolderTheSystemKeepsItIn) {
    const struct {
        const char* tool;
        bool ntFamily;
        const char* expected;
    } cases[] = {
        {"regedit.exe", true, "C:\\WINDOWS\\regedit.exe"},
        {"regedit.exe", false, "C:\\WINDOWS\\regedit.exe"},
        {"NOTEPAD.EXE", true, "C:\\WINDOWS\\NOTEPAD.EXE"},
        {"Explorer.exe", false, "C:\\WINDOWS\\Explorer.exe"},
        {"ipconfig", true, "C:\\WINDOWS\\System32\\ipconfig"},
        {"ipconfig", false, "C:\\WINDOWS\\ipconfig"},
        {"netsh.exe", true, "C:\\WINDOWS\\System32\\netsh.exe"},
        {"taskmgr.exe", true, "C:\\WINDOWS\\System32\\taskmgr.exe"},
        {"sc", true, "C:\\WINDOWS\\System32\\sc"},
        {"cacls", true, "C:\\WINDOWS\\System32\\cacls"},
        {"chacl", false, "C:\\WINDOWS\\SYSTEM\\chacl"},
        {"regedit32.exe", true, "C:\\WINDOWS\\System32\\regedit32.exe"}, // no prefix match
    };
    for (const auto& c : cases) {
        const char* system = c.ntFamily ? "C:\\WINDOWS\\System32" : "C:\\WINDOWS\\SYSTEM\\";
        EXPECT_EQ(toolPathIn(c.tool, c.ntFamily, system, "C:\\WINDOWS"), c.expected) << c.tool;
    }
}

TEST(ToolPathText, TheBareNameOfACommandLineBecomesTheQuotedFullPath) {
    const std::string line = "regedit.exe /S /E \"C:\\Q\\set 1.reg\" \"HKEY_CURRENT_USER\\Software\"";
    EXPECT_EQ(toolNameOf(line), "regedit.exe");
    EXPECT_EQ(withToolPath(line, "C:\\My Windows\\regedit.exe"),
              "\"C:\\My Windows\\regedit.exe\" /S /E \"C:\\Q\\set 1.reg\" \"HKEY_CURRENT_USER\\Software\"");
    EXPECT_EQ(withToolPath("taskmgr.exe", "C:\\WINDOWS\\System32\\taskmgr.exe"),
              "\"C:\\WINDOWS\\System32\\taskmgr.exe\"");
}

TEST(WininitText, CreatedWithTheRenameSection) {
    EXPECT_EQ(addWininitDeleteLine(std::nullopt, "C:\\PROGRA~1\\BAD\\X.EXE"),
              "[Rename]\r\nNUL=C:\\PROGRA~1\\BAD\\X.EXE\r\n");
    EXPECT_EQ(addWininitDeleteLine(std::string(), "C:\\X.EXE"), "[Rename]\r\nNUL=C:\\X.EXE\r\n");
}

TEST(WininitText, OtherSectionsAreUpperCasedAndTheSectionAppended) {
    const std::string old = "[Other]\r\nkey=Value\nlast=line";
    EXPECT_EQ(addWininitDeleteLine(old, "C:\\x.exe"),
              "[OTHER]\r\nKEY=VALUE\r\nLAST=LINE\r\n[Rename]\r\nNUL=C:\\x.exe\r\n");
}

TEST(WininitText, NewLineGoesDirectlyBelowAnExistingHeader) {
    const std::string old = "[rename]\r\nnul=c:\\old.exe\r\n[Later]\r\n";
    EXPECT_EQ(addWininitDeleteLine(old, "C:\\NEW.EXE"),
              "[RENAME]\r\nNUL=C:\\NEW.EXE\r\nNUL=C:\\OLD.EXE\r\n[LATER]\r\n");
}

TEST(WininitText, EmptyShortPathLeavesTheBareLine) {
    EXPECT_EQ(addWininitDeleteLine(std::string("[Rename]\r"), ""), "[RENAME]\r\nNUL=\r\n");
}

TEST(VersionCode, EveryReleaseOfTheTable) {
    using P = WindowsPlatform;
    const struct {
        P platform;
        unsigned major, minor;
        const char* servicePack;
        int code;
    } cases[] = {
        {P::Windows95Family, 4, 0, "", 0},
        {P::Windows95Family, 4, 0, " C", 0},
        {P::Windows95Family, 4, 10, "", 1},
        {P::Windows95Family, 4, 10, "A", 1},
        {P::Windows95Family, 4, 10, " A ", 2},
        {P::Windows95Family, 4, 90, " ", 3},
        {P::Windows95Family, 4, 3, "", -1},
        {P::NtFamily, 3, 51, "", 4},
        {P::NtFamily, 4, 0, "Service Pack 6", 4},
        {P::NtFamily, 5, 0, "", 5},
        {P::NtFamily, 5, 1, "Service Pack 3", 6},
        {P::NtFamily, 5, 2, "", -1},
        {P::NtFamily, 6, 0, "", -1},
        {P::Other, 4, 0, "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsVersionCodeFor(c.platform, c.major, c.minor, c.servicePack), c.code)
            << c.major << "." << c.minor << " '" << c.servicePack << "'";
}

} // namespace
