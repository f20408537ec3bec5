/*
 * Checks how the scan lists what starts with Windows: the values of the autostart registry keys
 * and the shortcuts in the user's and the common Startup folder. Each test fills the sandbox, runs
 * one check with the shared scan, and compares the report lines in order; some also compare the
 * finding stored behind a line. Sizes in the lines come from a program file of known length that
 * the fixture writes first. Shortcuts are made with the shell's own COM object, so COM is held
 * open around that work.
 */
#include <objbase.h>
#include <shlobj.h>

#include <filesystem>

#include "SystemChecksFixture.h"

namespace {

class AutostartChecks : public SystemChecksTest {
protected:
    // The length of 1234 makes the size text show its thousands separator, and the blank in the
    // file name tests how a command line is split.
    AutostartChecks() { program = sandbox.folder().write("Programs\\tray helper.exe", std::string(1234, 'x')); }

    // A shortcut to target, saved through the shell's link object.
    static void writeShortcut(const std::string& linkPath, const std::string& target) {
        // Nested.lnk goes into a subfolder that does not exist yet, and saving a link does not
        // create one.
        std::filesystem::create_directories(std::filesystem::path(linkPath).parent_path());
        // Declared first, so it is destroyed last: COM is closed after the Release calls, and also
        // when an ASSERT returns early.
        const ComScope com;
        IShellLinkA* link = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)),
                  S_OK);
        link->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
        wchar_t wide[MAX_PATH] = {};
        // IPersistFile takes a wide path although the link interface used here is the ANSI one.
        // The length -1 converts the terminating zero along with the text.
        MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
        EXPECT_EQ(file->Save(wide, TRUE), S_OK);
        // QueryInterface added a reference of its own, so both pointers have to be released.
        file->Release();
        link->Release();
    }

    struct ComScope {
        // CoInitialize also reports success when COM is already open on this thread, and that call
        // needs its CoUninitialize too. Only after a failure is there nothing to undo.
        ComScope() : initialised(SUCCEEDED(CoInitialize(nullptr))) {}
        ~ComScope() {
            if (initialised)
                CoUninitialize();
        }
        bool initialised;
    };

    std::string program;
    const std::string size = " [ file size: 1,234 bytes ]";
};

TEST_F(AutostartChecks, EveryValueOfEachAutostartKeyInKeyOrder) {
    struct Key {
        const testsupport::RegistryTestKey& root;
        RegistryRoot rootName;
        const char* keyPath;
        const char* section;
        const char* prefix;
    };
    const std::string currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
    const std::string policies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    const std::string winlogon = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    const auto& machine = sandbox.localMachine();
    const auto& user = sandbox.currentUser();
    using enum RegistryRoot;
    // The rows stand in the order the report is expected to follow, machine keys before the
    // user's. keyPath points into the strings above, so those must outlive the array and stay
    // unchanged.
    const Key keys[] = {
        {machine, LocalMachine, currentVersion.c_str(), "Run", "HKLM\\...\\Run: ["},
        {machine, LocalMachine, currentVersion.c_str(), "RunOnce", "HKLM\\...\\RunOnce: ["},
        {machine, LocalMachine, currentVersion.c_str(), "RunOnceEx", "HKLM\\...\\RunOnceEx: ["},
        {machine, LocalMachine, currentVersion.c_str(), "RunServicesOnce", "HKLM\\...\\RunServicesOnce: ["},
        {machine, LocalMachine, currentVersion.c_str(), "RunServices", "HKLM\\...\\RunServices: ["},
        {machine, LocalMachine, policies.c_str(), "Run", "HKLM\\...\\Explorer\\Run: ["},
        {machine, LocalMachine, winlogon.c_str(), "Userinit", "HKLM\\...\\Winlogon\\Userinit: ["},
        {user, CurrentUser, currentVersion.c_str(), "Run", "HKCU\\...\\Run: ["},
        {user, CurrentUser, currentVersion.c_str(), "RunOnce", "HKCU\\...\\RunOnce: ["},
        {user, CurrentUser, currentVersion.c_str(), "RunServicesOnce", "HKCU\\...\\RunServicesOnce: ["},
        {user, CurrentUser, currentVersion.c_str(), "RunServices", "HKCU\\...\\RunServices: ["},
        {user, CurrentUser, policies.c_str(), "Run", "HKCU\\...\\Explorer\\Run: ["},
    };
    std::vector<std::string> expected;
    for (const Key& key : keys) {
        // The path is quoted because it holds a blank, so the size appears only if the quoted part
        // is taken as the file and the argument is left off. For the first row the line reads
        // HKLM\...\Run: [Run entry], then the command line and the size.
        const std::string data = "\"" + program + "\" /" + key.section;
        key.root.setString(std::string(key.section) + " entry", data, std::string(key.keyPath) + "\\" + key.section);
        expected.push_back(key.prefix + std::string(key.section) + " entry] " + data + size);
    }
    // The user has no RunOnceEx and no Winlogon check.
    user.setString("missed", program, currentVersion + "\\RunOnceEx");
    user.setString("missed", program, winlogon + "\\Userinit");

    checkAutostartKeys(scan);

    // Comparing the complete list also fails on a line for either of the "missed" values.
    EXPECT_EQ(texts(), expected);
    // With equal counts, line i belongs to row i, and keys[i] below stays in range.
    ASSERT_EQ(lines.size(), std::size(keys));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(registryFinding(i), registryFindingOf(keys[i].rootName, keys[i].keyPath, keys[i].section,
                                                        std::string(keys[i].section) + " entry", "", false,
                                                        Explanation::Autostart));
}

TEST_F(AutostartChecks, SizeOnlyWhenTheCommandLineNamesAnExistingFile) {
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const auto& machine = sandbox.localMachine();
    // Here the path has no quotes, so stopping at its first blank would look for "tray" and lose
    // the size.
    machine.setString("a", program + " /background", run);
    machine.setString("b", "notepad.exe C:\\readme.txt", run);  // no path: not in the current folder
    // An empty command line still gets its line, just without a size.
    machine.setString("c", "", run);
    // A full path to a file that is gone gets no size and no remark, unlike a shortcut with a
    // missing target.
    machine.setString("d", sandbox.folder().withSlash() + "Programs\\gone.exe", run);
    // The type is expandable text, yet the line is expected to show %SystemRoot% as it is stored.
    // The terminating zero is part of the raw data and must not show up in the line.
    setRaw(machine, run, "e", REG_EXPAND_SZ, "%SystemRoot%\\x.exe" + std::string(1, '\0'));
    // Values that are not text start nothing and are passed over.
    machine.setDword("Flags", 1, run);
    setRaw(machine, run, "f", REG_BINARY, "\x01\x02");

    checkAutostartKeys(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKLM\\...\\Run: [a] " + program + " /background" + size,
                           "HKLM\\...\\Run: [b] notepad.exe C:\\readme.txt",
                           "HKLM\\...\\Run: [c] ",
                           "HKLM\\...\\Run: [d] " + sandbox.folder().withSlash() + "Programs\\gone.exe",
                           "HKLM\\...\\Run: [e] %SystemRoot%\\x.exe",
                       }));
}

TEST_F(AutostartChecks, ShortcutsOfBothStartupFoldersWithTheirTargets) {
    const std::string userFolder = sandbox.sources().userStartupFolder;
    const std::string commonFolder = sandbox.sources().commonStartupFolder;
    writeShortcut(userFolder + "\\Tray Helper.lnk", program);
    writeShortcut(commonFolder + "\\Gone.lnk", sandbox.folder().withSlash() + "Programs\\gone.exe");
    writeShortcut(commonFolder + "\\Deeper\\Nested.lnk", program);  // subfolders are not searched
    // Startup is the user's folder, as Broken.lnk in the next test shows; a file there that is no
    // shortcut gives no line.
    sandbox.folder().write("Startup\\notes.txt", "not a shortcut");

    checkStartupFolders(scan);

    // The user's folder comes before the common one. Where the target is missing, the place of the
    // size says so.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Local user startup: Tray Helper.lnk = " + program + size,
                           "Global startup: Gone.lnk = " + sandbox.folder().withSlash() +
                               "Programs\\gone.exe [ file size: File not found! ]"}));
    // The finding holds the path of the shortcut itself, while its target appears only in the
    // text.
    EXPECT_EQ(std::get<TFileClass>(lines.at(0).finding),
              TFileClass(userFolder + "\\Tray Helper.lnk", true, "", "", explanationText(Explanation::Autostart)));
}

TEST_F(AutostartChecks, AShortcutThatCannotBeLoadedIsListedAsSuchAndTheOthersFollow) {
    // The name ends in .lnk but the content is plain text, so the file is picked up and then fails
    // to load.
    sandbox.folder().write("Startup\\Broken.lnk", "this is no shell link");
    writeShortcut(sandbox.sources().userStartupFolder + "\\Good.lnk", program);
    writeShortcut(sandbox.sources().commonStartupFolder + "\\Common.lnk", program);

    checkStartupFolders(scan);
    // Broken.lnk comes first, so the two lines after it show that a failed load ends neither its
    // own folder nor the search of the next one.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Local user startup: Broken.lnk = (the shortcut could not be read)",
                                                 "Local user startup: Good.lnk = " + program + size,
                                                 "Global startup: Common.lnk = " + program + size}));
    // An unreadable shortcut carries the same kind of finding as a good one, with its full path.
    EXPECT_EQ(std::get<TFileClass>(lines.at(0).finding),
              TFileClass(sandbox.sources().userStartupFolder + "\\Broken.lnk", true, "", "",
                         explanationText(Explanation::Autostart)));
}

} // namespace
