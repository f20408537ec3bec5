#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorkshopSandbox.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "settings/IniFile.h"
#include "support/UiResponders.h"
#include "workshop/IniEntry.h"
#include "workshop/RegistryReader.h"
#include "workshop/RepairBackup.h"
#include "workshop/RepairRun.h"

namespace {

using enum RegistryRoot;
namespace fs = std::filesystem;

// The unregistration probe, a DLL carried as a resource of the test executable.
std::string writeProbe(const testsupport::TempFolder& folder, const std::string& name) {
    // The data belongs to the loaded test program and stays valid while that runs, so nothing has
    // to be freed. Its size is passed along because the DLL contains zero bytes that would
    // otherwise end the string early.
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(10));  // RT_RCDATA
    EXPECT_NE(resource, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return folder.write(name, std::string(bytes, SizeofResource(nullptr, resource)));
}

int unregisterCalls(const std::string& server) {
    std::ifstream calls(server + ".calls");
    int count = 0;
    for (std::string line; std::getline(calls, line);)
        ++count;
    return count;
}

class WorkshopRepairTest : public testing::Test {
protected:
    // The text only fills the report line's place; the tests in this class choose the repair
    // through the finding.
    void repair(WorkshopFinding finding, std::string text = "line") {
        runRepairSteps(repairSteps({std::move(text), std::move(finding)}), sandbox.sources());
    }
    // With the defaults, the finding asks for a deletion: no data and no restore mark.
    static TRegistryClass registry(RegistryRoot root, std::string key, std::string section, std::string name,
                                   std::string data = "", bool restore = false, bool isInteger = false) {
        return {root, std::move(key), std::move(section), std::move(name), std::move(data), restore, "", isInteger};
    }

    WorkshopSandbox sandbox;
};

TEST_F(WorkshopRepairTest, StylesheetRemovesBothValuesEvenIfOneIsMissing) {
    const std::string styles = "Software\\Microsoft\\Internet Explorer\\Styles";
    sandbox.currentUser().setDword("Use My Stylesheet", 1, styles);
    sandbox.currentUser().setString("Other", "kept", styles);
    // The finding names a value that was never planted. The repair must not stop at it, but go on
    // to remove "Use My Stylesheet" and leave the unrelated value alone.
    repair(registry(CurrentUser, "Software\\Microsoft\\Internet Explorer", "Styles", "User Stylesheet"));
    EXPECT_FALSE(WorkshopSandbox::valueExists(sandbox.currentUser(), styles, "Use My Stylesheet"));
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.currentUser(), styles, "Other"));
}

TEST_F(WorkshopRepairTest, PluginWithMissingFileStillLosesItsSubkey) {
    const std::string plugins = "Software\\Microsoft\\Internet Explorer\\Plugins\\Extension";
    sandbox.localMachine().setString("Location", "C:\\nowhere\\plugin.dll", plugins + "\\.xyz");
    sandbox.localMachine().setString("Location", "C:\\other.dll", plugins + "\\.abc");
    // The data names a file that does not exist. That must not keep the subkey from being removed,
    // and the subkey beside it stays.
    repair(registry(LocalMachine, plugins, ".xyz", "", "C:\\nowhere\\plugin.dll"));
    EXPECT_FALSE(WorkshopSandbox::keyExists(sandbox.localMachine(), plugins + "\\.xyz"));
    EXPECT_TRUE(WorkshopSandbox::keyExists(sandbox.localMachine(), plugins + "\\.abc"));
}

TEST_F(WorkshopRepairTest, HelperObjectServerIsUnregisteredOnceThenDeletedWithItsRegistration) {
    const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    // The extension is in capitals to show that a DLL is recognised without regard to letter case.
    const std::string server = writeProbe(sandbox.folder(), "helper.DLL");
    sandbox.localMachine().setString("", "", explorer + "\\Browser Helper Objects\\{C1}");
    repair(registry(LocalMachine, explorer, "Browser Helper Objects", "{C1}", server));
    // Exactly one call is expected: none would leave the server registered, and a second would
    // mean that two steps both unregister it.
    EXPECT_EQ(unregisterCalls(server), 1);
    EXPECT_FALSE(fs::exists(server));
    EXPECT_FALSE(WorkshopSandbox::keyExists(sandbox.localMachine(), explorer + "\\Browser Helper Objects\\{C1}"));
    // Only the class's own subkey goes; the key that lists the other helper objects stays.
    EXPECT_TRUE(WorkshopSandbox::keyExists(sandbox.localMachine(), explorer + "\\Browser Helper Objects"));
}

TEST_F(WorkshopRepairTest, FileThatIsNoDllIsDeletedWithoutLoadingIt) {
    // The content is the same working DLL, so a count of 0 shows that the extension decides and
    // that the file was never loaded.
    const std::string file = writeProbe(sandbox.folder(), "control.ocx");
    repair(TFileClass(file, true, "", "", ""));
    EXPECT_EQ(unregisterCalls(file), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(WorkshopRepairTest, ProtocolDefaultReplacesATextValueByTheExpectedZone) {
    const std::string zoneMap = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap";
    // Planted as text on purpose: the repair has to replace the type as well as the value, and "3"
    // from the finding has to arrive as the number 3.
    sandbox.localMachine().setString("http", "2", zoneMap + "\\ProtocolDefaults");
    repair(registry(LocalMachine, zoneMap, "ProtocolDefaults", "http", "3", true, true));
    EXPECT_EQ(RegistryReader(sandbox.localMachine().handle(), zoneMap + "\\ProtocolDefaults").integer("http"), 3);
}

TEST_F(WorkshopRepairTest, RestoreCreatesTheKeyAndWritesText) {
    // The key does not exist beforehand, so writing back has to create it. The empty value name
    // stands for the key's default value.
    repair(registry(LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL", "DefaultPrefix", "",
                    "http://", true));
    const RegistryReader key(sandbox.localMachine().handle(), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL\\DefaultPrefix");
    EXPECT_EQ(key.text(""), "http://");
}

TEST_F(WorkshopRepairTest, RefusedTextWriteIsAnError) {
    // Performance data is no place where a key can be created, so the write is refused, and the
    // failure has to reach the caller instead of being swallowed.
    EXPECT_THROW(repair(registry(PerformanceData, "Software\\X", "", "V", "text", true)), std::runtime_error);
}

TEST_F(WorkshopRepairTest, IniEntriesAreWrittenBackOrDeletedInTheWindowsFolder) {
    const std::string systemIni = sandbox.writeWindowsFile("system.ini", "[boot]\r\nshell=evil.exe\r\n");
    const std::string controlIni =
        sandbox.writeWindowsFile("control.ini", "[don't load]\r\ninetcpl.cpl=yes\r\nother.cpl=yes\r\n");
    // The restore mark decides between the two: with it the stock text is written, without it the
    // entry is removed.
    repair(TINIClass("system.ini", "boot", "shell", "explorer.exe", true, ""));
    repair(TINIClass("control.ini", "don't load", "inetcpl.cpl", "", false, ""));
    EXPECT_EQ(readIniEntry(systemIni, "boot", "shell", "absent"), "explorer.exe");
    // The fallback "absent" tells a removed entry from one that was only emptied. The second entry
    // of the section shows that the rest is kept.
    EXPECT_EQ(readIniEntry(controlIni, "don't load", "inetcpl.cpl", "absent"), "absent");
    EXPECT_EQ(readIniEntry(controlIni, "don't load", "other.cpl", "absent"), "yes");
}

TEST_F(WorkshopRepairTest, WinIniRunIsEmptiedThroughTheSystemsMapping) {
    const std::string windows = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    // The system maps this ini section to the registry of the user who runs the test, so the value
    // is planted and read back there and not in the sandbox.
    const ScopedUserValue run(windows, "run", "C:\\evil.exe");
    repair(TINIClass("win.ini", "windows", "run", "", true, ""));
    EXPECT_EQ(RegistryReader(HKEY_CURRENT_USER, windows).text("run"), "");
}

TEST_F(WorkshopRepairTest, FileEditReplacesTheFirstExactOccurrence) {
    const std::string file = sandbox.folder().write("IEReset.inf", "Start=EVIL;start=evil;start=evil");
    // The search regards letter case, so "EVIL" is passed over, and only the first of the two
    // exact matches is replaced.
    repair(TFileClass(file, false, "start=evil", "start=home", ""));
    // Opened in binary mode so that the comparison sees the bytes as they were written.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Start=EVIL;start=home;start=evil");
}

// The repair with its backup as the Scan page runs it, and the restore as the
// Quarantine page runs it, on the sandbox.
class WorkshopUndoTest : public WorkshopRepairTest {
protected:
    // Whether each line was backed up (and so repaired).
    std::vector<bool> repairBackedUp(const std::vector<WorkshopFinding>& findings) {
        RepairBackup backup(quarantine, sandbox.sources());
        std::vector<bool> backedUp;
        std::vector<std::vector<RepairStep>> repairs;
        for (const WorkshopFinding& finding : findings) {
            std::vector<RepairStep> steps = repairSteps({"line " + std::to_string(backedUp.size()), finding});
            backedUp.push_back(backup.backUpLine("line " + std::to_string(backedUp.size()), steps));
            if (backedUp.back())
                repairs.push_back(std::move(steps));
        }
        EXPECT_TRUE(backup.write());
        for (const auto& steps : repairs)
            runRepairSteps(steps, sandbox.sources());
        backup.dropFilesLeftInPlace();
        return backedUp;
    }
    // Restores every set; true when each went away.
    bool restoreAll() {
        bool allGone = true;
        for (const std::string& stamp : IniFile(layout.indexFile()).sectionNames()) {
            const RestoreScope scope = workshopRestoreScope(sandbox.sources());
            const BackupSet set = loadBackupSet(layout, stamp, scope);
            allGone = settleRestoredSet(layout, stamp, set, restoreBackupSet(layout, stamp, set, scope)) && allGone;
        }
        return allGone;
    }

    testsupport::TempFolder program;
    QuarantineLayout layout{program.withSlash()};
    WorkshopQuarantine quarantine{layout, [this](const std::string& stamp, const BackupSet& set) {
                                      IniFile index(layout.indexFile());
                                      return storeBackupSet(layout, stamp, set, index);
                                  }};
    const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
};

// The server's own unregistration removes its class registration; the restore brings
// it back with the server file and the helper object's keys.
TEST_F(WorkshopUndoTest, AHelperObjectsClassRegistrationComesBackAfterItsServerRemovedIt) {
    const std::string server = writeProbe(sandbox.folder(), "helper.DLL");
    sandbox.registerClass("{C1}", "Planted Helper", server);
    std::ofstream(server + ".key") << sandbox.classesRoot().subkey() << "\\CLSID\\{C1}";
    sandbox.localMachine().setString("", "", explorer + "\\Browser Helper Objects\\{C1}");

    EXPECT_EQ(repairBackedUp({registry(LocalMachine, explorer, "Browser Helper Objects", "{C1}", server)}),
              std::vector<bool>{true});
    EXPECT_EQ(unregisterCalls(server), 1);
    EXPECT_FALSE(WorkshopSandbox::keyExists(sandbox.classesRoot(), "CLSID\\{C1}")) << "the server removed it";

    EXPECT_TRUE(restoreAll());
    EXPECT_TRUE(fs::exists(server));
    EXPECT_EQ(RegistryReader(sandbox.classesRoot().handle(), "CLSID\\{C1}").text(""), "Planted Helper");
    EXPECT_EQ(RegistryReader(sandbox.classesRoot().handle(), "CLSID\\{C1}\\InprocServer32").text(""), server);
    EXPECT_TRUE(WorkshopSandbox::keyExists(sandbox.localMachine(), explorer + "\\Browser Helper Objects\\{C1}"));
}

// A helper object's DLL in use cannot be deleted: it stays in its place, so its copy
// must not stay in the set, which the restore (that never overwrites) could never clear.
TEST_F(WorkshopUndoTest, AServerFileInUseLeavesASetThatTheRestoreClears) {
    const std::string server = sandbox.folder().write("inuse.dll", "MZ not really a library");
    sandbox.localMachine().setString("", "", explorer + "\\Browser Helper Objects\\{C2}");
    const HANDLE inUse = CreateFileA(server.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    EXPECT_EQ(repairBackedUp({registry(LocalMachine, explorer, "Browser Helper Objects", "{C2}", server)}),
              std::vector<bool>{true});
    CloseHandle(inUse);
    ASSERT_TRUE(fs::exists(server));
    const auto stamps = IniFile(layout.indexFile()).sectionNames();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_TRUE(loadBackupSet(layout, stamps[0], workshopRestoreScope(sandbox.sources())).files.empty());

    EXPECT_TRUE(restoreAll()) << "the set goes with its restore";
    EXPECT_TRUE(WorkshopSandbox::keyExists(sandbox.localMachine(), explorer + "\\Browser Helper Objects\\{C2}"));
    EXPECT_TRUE(IniFile(layout.indexFile()).sectionNames().empty());
}

TEST_F(WorkshopUndoTest, AValueTheRepairWroteWhereThereWasNoneGoesWithTheRestore) {
    const std::string url = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL";
    sandbox.localMachine().setString("Other", "kept", url + "\\DefaultPrefix");
    EXPECT_EQ(repairBackedUp({registry(LocalMachine, url, "DefaultPrefix", "", "http://", true),
                              registry(CurrentUser, "Software\\Zones", "3", "1601", "0", true, true)}),
              (std::vector<bool>{true, true}));
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.localMachine(), url + "\\DefaultPrefix", ""));
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.currentUser(), "Software\\Zones\\3", "1601"));

    EXPECT_TRUE(restoreAll());
    EXPECT_FALSE(WorkshopSandbox::valueExists(sandbox.localMachine(), url + "\\DefaultPrefix", ""));
    EXPECT_FALSE(WorkshopSandbox::valueExists(sandbox.currentUser(), "Software\\Zones\\3", "1601"));
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.localMachine(), url + "\\DefaultPrefix", "Other"));
}

// A backup that does not hold what the repair changes is no backup: the export spells
// a name holding "%$%" as it is, while the value backup looks for the backslash that
// "%$%" stands for, so the reduced export holds no value line. Nor is an INI file kept
// that is none of the findings' files, which no restore would write back.
TEST_F(WorkshopUndoTest, ALineWhoseBackupMissesWhatItChangesIsNotRepaired) {
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    sandbox.localMachine().setString("Planted%$%Runner", "C:\\evil.exe", run);
    const std::string otherIni = sandbox.writeWindowsFile("other.ini", "[boot]\r\nshell=evil.exe\r\n");
    EXPECT_EQ(repairBackedUp({registry(LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "Run",
                                       "Planted%$%Runner"),
                              TINIClass("other.ini", "boot", "shell", "explorer.exe", true, "")}),
              (std::vector<bool>{false, false}));
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.localMachine(), run, "Planted%$%Runner"));
    EXPECT_EQ(readIniEntry(otherIni, "boot", "shell", "absent"), "evil.exe");
    EXPECT_TRUE(IniFile(layout.indexFile()).sectionNames().empty()) << "a run that backs nothing up writes no set";
}

} // namespace
