// The workshop on the computer's own registry, in both halves of 64-bit Windows. In the
// 32-bit prefixes there is one half and every line reads as it always did; in the
// 64-bit prefix (workshop_tests-win64) a Run value of the 64-bit half is listed with
// its mark, repaired in that half, and put back there by the undo set; so are a browser
// helper object of that half with its server in the real system folder and a row of
// every other kind that reads HKLM\Software. A key both halves share is listed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "components/RegistryKey.h"
#include "components/SharedRegistryKey.h"
#include "components/Wow64.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"
#include "system/RegistryOperations.h"
#include "workshop/RepairBackup.h"
#include "workshop/RepairRun.h"
#include "workshop/ScanContext.h"
#include "workshop/checks/BrowserStartChecks.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* windowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

// A value of the machine planted in one half for the test; what was there before (or
// nothing) comes back at the end.
class PlantedMachineValue {
public:
    PlantedMachineValue(std::string key, std::string name, const std::string& data, RegistryView view)
        : PlantedMachineValue(std::move(key), std::move(name), RegistryValueData{REG_SZ, data + '\0'}, view) {}
    PlantedMachineValue(std::string key, std::string name, const RegistryValueData& data, RegistryView view)
        : key_(std::move(key)), name_(std::move(name)), view_(view), previous_(value(view)) {
        EXPECT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, key_, KEY_SET_VALUE, view_).writeValue(name_, data),
                  ERROR_SUCCESS);
    }
    ~PlantedMachineValue() {
        const RegistryKey key = RegistryKey::open(HKEY_LOCAL_MACHINE, key_, KEY_SET_VALUE, view_);
        if (previous_)
            key.writeValue(name_, *previous_);
        else
            key.deleteValue(name_);
    }

    std::optional<std::string> data(RegistryView view) const { return open(view).readText(name_); }
    std::optional<RegistryValueData> value(RegistryView view) const { return open(view).readValue(name_); }

private:
    RegistryKey open(RegistryView view) const { return RegistryKey::open(HKEY_LOCAL_MACHINE, key_, KEY_READ, view); }

    std::string key_;
    std::string name_;
    RegistryView view_;
    std::optional<RegistryValueData> previous_;
};

// A key planted in one half for the test, with its default value unless that is empty
// (a zone's range must hold numbers only); gone at the end.
class PlantedKey {
public:
    PlantedKey(HKEY root, std::string parent, std::string name, const std::string& text, RegistryView view)
        : root_(root), parent_(std::move(parent)), name_(std::move(name)), view_(view) {
        const RegistryKey key = RegistryKey::create(root_, path(), KEY_SET_VALUE, view_);
        EXPECT_TRUE(key.isOpen());
        if (!text.empty())
            EXPECT_EQ(key.writeText("", text), ERROR_SUCCESS);
    }
    ~PlantedKey() { DeleteRegistryTree(root_, parent_, name_, view_); }

    std::string path() const { return parent_ + "\\" + name_; }
    bool exists(RegistryView view) const { return RegistryKey::open(root_, path(), KEY_READ, view).exists(); }

private:
    HKEY root_;
    std::string parent_;
    std::string name_;
    RegistryView view_;
};

std::string systemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// Whether the file is there in the real system folder (on a 32-bit system: the one).
bool inRealSystemFolder(const std::string& path) {
    const FileSystemRedirectionOff real;
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class WorkshopHalvesTest : public testing::Test {
protected:
    // The lines of a check that hold the text, as the scan lists them.
    ReportLines scanLines(void (*check)(ScanContext&), const std::string& holding) {
        ReportLines lines;
        ScanContext scan(sources, "", lines);
        check(scan);
        std::erase_if(lines, [&](const ReportLine& line) { return line.text.find(holding) == std::string::npos; });
        return lines;
    }
    static std::vector<std::string> textsOf(const ReportLines& lines) {
        std::vector<std::string> texts;
        for (const ReportLine& line : lines)
            texts.push_back(line.text);
        return texts;
    }

    void repairWithUndo(const ReportLines& lines) {
        RepairBackup backup(quarantine, sources);
        for (const ReportLine& line : lines)
            ASSERT_TRUE(backup.backUpLine(line.text, repairSteps(line))) << line.text;
        ASSERT_TRUE(backup.write());
        for (const ReportLine& line : lines)
            runRepairSteps(repairSteps(line), sources);
    }

    bool restoreAll() {
        bool allGone = true;
        for (const std::string& stamp : IniFile(layout.indexFile()).sectionNames()) {
            const RestoreScope scope = workshopRestoreScope(sources);
            const BackupSet set = loadBackupSet(layout, stamp, scope);
            allGone = settleRestoredSet(layout, stamp, set, restoreBackupSet(layout, stamp, set, scope)) && allGone;
        }
        return allGone;
    }

    const bool wow64 = runsUnderWow64();
    const SystemSources sources = thisComputersSources();
    testsupport::TempFolder program;
    QuarantineLayout layout{program.withSlash()};
    WorkshopQuarantine quarantine{layout, [this](const std::string& stamp, const BackupSet& set) {
                                      IniFile index(layout.indexFile());
                                      return storeBackupSet(layout, stamp, set, index);
                                  }};
};

} // namespace

TEST_F(WorkshopHalvesTest, ARunValueOfEachHalfIsListedRepairedAndRestoredInItsHalf) {
    const PlantedMachineValue native(runKey, "VarnholtHalf32", "C:\\half\\thirty-two.exe", RegistryView::Native);
    const PlantedMachineValue other(runKey, "VarnholtHalf64", "C:\\half\\sixty-four.exe", RegistryView::Bits64);

    const ReportLines lines = scanLines(checkAutostartKeys, "[VarnholtHalf");
    const std::vector<std::string> texts = textsOf(lines);
    // On a 32-bit system both values are one key's, listed as they always were.
    const std::vector<std::string> expected =
        wow64 ? std::vector<std::string>{"HKLM\\...\\Run: [VarnholtHalf32] C:\\half\\thirty-two.exe",
                                         "HKLM\\...\\Run: [VarnholtHalf64] C:\\half\\sixty-four.exe (64-bit)"}
              : std::vector<std::string>{"HKLM\\...\\Run: [VarnholtHalf32] C:\\half\\thirty-two.exe",
                                         "HKLM\\...\\Run: [VarnholtHalf64] C:\\half\\sixty-four.exe"};
    EXPECT_EQ(texts, expected);

    repairWithUndo(lines);
    EXPECT_FALSE(native.data(RegistryView::Native));
    EXPECT_FALSE(other.data(RegistryView::Bits64));
    if (wow64) {
        const auto stamps = IniFile(layout.indexFile()).sectionNames();
        ASSERT_EQ(stamps.size(), 1u);
        const BackupSet set = loadBackupSet(layout, stamps[0], workshopRestoreScope(sources));
        ASSERT_EQ(set.registryFiles.size(), 2u);
        EXPECT_EQ(set.registryFiles64, std::vector<std::string>{set.registryFiles[1]})
            << "the backup file says which half a registry backup belongs to";
    }

    EXPECT_TRUE(restoreAll());
    EXPECT_EQ(native.data(RegistryView::Native), "C:\\half\\thirty-two.exe");
    EXPECT_EQ(other.data(RegistryView::Bits64), "C:\\half\\sixty-four.exe");
    if (wow64)
        EXPECT_FALSE(other.data(RegistryView::Native)) << "restored into its own half only";
}

// A 64-bit Run value's program in the system folder is a 64-bit program of the real
// one: its line gives that file's size, which SysWOW64 does not hold.
TEST_F(WorkshopHalvesTest, ARunValueOfThe64BitHalfGivesTheSizeOfItsProgramInTheRealSystemFolder) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string program = systemFolder() + "\\varnholt-half-run.exe";
    {
        const FileSystemRedirectionOff real;
        ASSERT_TRUE(writeFileReplacing(program, "run64"));
    }
    const PlantedMachineValue value(runKey, "VarnholtHalfRun", "\"" + program + "\" /background", half);
    EXPECT_EQ(textsOf(scanLines(checkAutostartKeys, "[VarnholtHalfRun]")),
              std::vector<std::string>{"HKLM\\...\\Run: [VarnholtHalfRun] \"" + program +
                                       "\" /background [ file size: 5 bytes ]" + (wow64 ? " (64-bit)" : "")});
    const FileSystemRedirectionOff real;
    DeleteFileA(program.c_str());
}

// The 64-bit half's AppInit_DLLs is what 64-bit programs load; Fix empties it there
// and leaves the 32-bit half's alone.
TEST_F(WorkshopHalvesTest, AppInitDllsOfThe64BitHalfIsListedAndEmptiedThere) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const PlantedMachineValue dlls(windowsKey, "AppInit_DLLs", "C:\\half\\early64.dll", half);

    const ReportLines lines = scanLines(checkAppInitDlls, "early64.dll");
    EXPECT_EQ(textsOf(lines),
              std::vector<std::string>{std::string("AppInit_DLLs: C:\\half\\early64.dll") + (wow64 ? " (64-bit)" : "")});
    repairWithUndo(lines);
    EXPECT_EQ(dlls.data(half), "");
    EXPECT_TRUE(restoreAll());
    EXPECT_EQ(dlls.data(half), "C:\\half\\early64.dll");
}

// The 64-bit browser's helper object: its server is a 64-bit file of the real system
// folder that this 32-bit program cannot load. Fix deletes the file there unloaded
// and the class's registration of that half; the undo set brings back both.
TEST_F(WorkshopHalvesTest, AHelperObjectOfThe64BitHalfIsListedRepairedAndRestoredInItsHalf) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string classId = "{5A4E1C00-0064-4B1D-9A64-56A2E0B0D064}";
    const std::string server = systemFolder() + "\\varnholt-half-helper.dll";
    {
        const FileSystemRedirectionOff real;
        ASSERT_TRUE(writeFileReplacing(server, "probe"));
    }
    const PlantedKey helper(HKEY_LOCAL_MACHINE,
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects", classId, "",
                            half);
    const PlantedKey registration(HKEY_CLASSES_ROOT, "CLSID", classId, "Varnholt half helper", half);
    ASSERT_EQ(RegistryKey::create(HKEY_CLASSES_ROOT, registration.path() + "\\InprocServer32", KEY_SET_VALUE, half)
                  .writeText("", server),
              ERROR_SUCCESS);

    const ReportLines lines = scanLines(checkBrowserHelperObjects, classId);
    EXPECT_EQ(textsOf(lines), std::vector<std::string>{"BrowserHelperObject: Varnholt half helper - " + classId + " - " +
                                                       server + " [ file size: 5 bytes ]" +
                                                       (wow64 ? " (64-bit)" : "")});
    repairWithUndo(lines);
    EXPECT_FALSE(helper.exists(half));
    // In the native half the server's own unregistration would remove it; this stand-in has none.
    if (wow64)
        EXPECT_FALSE(registration.exists(half));
    EXPECT_FALSE(inRealSystemFolder(server));

    EXPECT_TRUE(restoreAll());
    EXPECT_TRUE(helper.exists(half));
    EXPECT_EQ(RegistryKey::open(HKEY_CLASSES_ROOT, registration.path() + "\\InprocServer32", KEY_READ, half).readText(""),
              server);
    EXPECT_TRUE(inRealSystemFolder(server));
    if (wow64)
        EXPECT_FALSE(registration.exists(RegistryView::Native)) << "restored into its own half only";
    const FileSystemRedirectionOff real;
    DeleteFileA(server.c_str());
}

// Rows of class registrations the 64-bit browser and Explorer load from the 64-bit
// half: listed with the mark, deleted there by Fix, put back there by the undo set.
TEST_F(WorkshopHalvesTest, ClassRowsOfThe64BitHalfAreListedRepairedAndRestoredInItsHalf) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string classId = "{5A4E1C00-0064-4B1D-9A64-56A2E0B0D065}";
    struct Row {
        void (*check)(ScanContext&);
        const char* key;
        const char* data;
        std::string line;
    };
    const Row rows[] = {
        {checkBrowserToolbars, "Software\\Microsoft\\Internet Explorer\\Toolbar", "",
         "IE Toolbar: name not found - " + classId + " - "},
        {checkSharedTaskScheduler, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SharedTaskScheduler",
         "Varnholt task", "SharedTaskScheduler: Varnholt task - " + classId + " - (no file)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const PlantedMachineValue value(row.key, classId, row.data, half);
        const ReportLines lines = scanLines(row.check, classId);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.rfind(row.line, 0), 0u) << lines[0].text;
        EXPECT_EQ(lines[0].text.ends_with(" (64-bit)"), wow64) << lines[0].text;
        repairWithUndo(lines);
        EXPECT_FALSE(value.data(half));
        EXPECT_TRUE(restoreAll());
        EXPECT_EQ(value.data(half), row.data);
        if (wow64)
            EXPECT_FALSE(value.data(RegistryView::Native)) << "restored into its own half only";
    }
}

// A button of the 64-bit browser: its extension's key goes from that half and comes back there.
TEST_F(WorkshopHalvesTest, ABrowserButtonOfThe64BitHalfIsListedRepairedAndRestoredInItsHalf) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string classId = "{5A4E1C00-0064-4B1D-9A64-56A2E0B0D066}";
    const PlantedKey extension(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer\\Extensions", classId, "",
                               half);
    const RegistryKey key = RegistryKey::create(HKEY_LOCAL_MACHINE, extension.path(), KEY_SET_VALUE, half);
    ASSERT_EQ(key.writeText("ButtonText", "Varnholt half button"), ERROR_SUCCESS);
    ASSERT_EQ(key.writeText("Exec", "C:\\half\\button.exe"), ERROR_SUCCESS);

    const ReportLines lines = scanLines(checkBrowserExtensions, classId);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("Extra button: Varnholt half button - " + classId + " - C:\\half\\button.exe", 0),
              0u)
        << lines[0].text;
    EXPECT_EQ(lines[0].text.ends_with(" (64-bit)"), wow64) << lines[0].text;
    repairWithUndo(lines);
    EXPECT_FALSE(extension.exists(half));
    EXPECT_TRUE(restoreAll());
    EXPECT_EQ(RegistryKey::open(HKEY_LOCAL_MACHINE, extension.path(), KEY_READ, half).readText("Exec"),
              "C:\\half\\button.exe");
    if (wow64)
        EXPECT_FALSE(extension.exists(RegistryView::Native)) << "restored into its own half only";
}

// A plug-in of the 64-bit browser in the real system folder: listed with the mark, its
// key gone from that half and its file from the real system folder after Fix, both back
// after the undo.
TEST_F(WorkshopHalvesTest, APluginOfThe64BitHalfIsRepairedAndRestoredInItsHalf) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string mark = wow64 ? " (64-bit)" : "";
    const std::string plugin = systemFolder() + "\\varnholt-half-plugin.dll";
    {
        const FileSystemRedirectionOff real;
        ASSERT_TRUE(writeFileReplacing(plugin, "plug"));
    }
    const PlantedKey type(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer\\Plugins\\Extension",
                          ".varnholthalf", "", half);
    ASSERT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, type.path(), KEY_SET_VALUE, half).writeText("Location", plugin),
              ERROR_SUCCESS);

    const ReportLines lines = scanLines(checkBrowserPlugins, ".varnholthalf");
    EXPECT_EQ(textsOf(lines),
              std::vector<std::string>{"Plugin for .varnholthalf: " + plugin + " [ file size: 4 bytes ]" + mark});
    repairWithUndo(lines);
    EXPECT_FALSE(type.exists(half));
    EXPECT_FALSE(inRealSystemFolder(plugin));

    EXPECT_TRUE(restoreAll());
    EXPECT_TRUE(type.exists(half));
    EXPECT_TRUE(inRealSystemFolder(plugin));
    if (wow64)
        EXPECT_FALSE(type.exists(RegistryView::Native)) << "restored into its own half only";
    const FileSystemRedirectionOff real;
    DeleteFileA(plugin.c_str());
}

namespace {

RegistryValueData dword(DWORD number) {
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

RegistryValueData text(const std::string& data) { return {REG_SZ, data + '\0'}; }

constexpr const char* zoneMap = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap";

} // namespace

// A row of each kind that reads HKLM\Software, planted in the 64-bit half only: listed
// once with the mark, changed by Fix in that half only, put back there by the undo
// set. A new key (a control, a trusted domain, a Winlogon package) goes as a whole; a
// changed value is written back. The first value planted is the one looked at.
TEST_F(WorkshopHalvesTest, RowsOfHklmSoftwareInThe64BitHalfAreListedRepairedAndRestoredThere) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string unit = "{5A4E1C00-0064-4B1D-9A64-56A2E0B0D067}";
    const std::string units = "Software\\Microsoft\\Code Store Database\\Distribution Units";
    const std::string domains = std::string(zoneMap) + "\\Domains";
    const std::string ranges = std::string(zoneMap) + "\\Ranges";
    const std::string protocolDefaults = std::string(zoneMap) + "\\ProtocolDefaults";
    const std::string notify = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Notify";
    struct Value {
        std::string key;
        std::string name;
        RegistryValueData data;
    };
    struct Row {
        void (*check)(ScanContext&);
        std::pair<std::string, std::string> newKey;  // parent and name; empty: values of stock keys
        std::vector<Value> values;
        std::string holding;
        std::string line;  // as a 32-bit system lists it
    };
    const Row rows[] = {
        {checkDownloadedPrograms, {units, unit},
         {{units + "\\" + unit + "\\DownloadInformation", "CODEBASE", text("http://half.example/control.cab")}},
         unit, "DownloadedProgramFiles: " + unit + " (name not found) - http://half.example/control.cab"},
        {checkSecurityZones, {domains, "varnholt-half.example"},
         {{domains + "\\varnholt-half.example\\www", "http", dword(2)}, {protocolDefaults, "http", dword(3)}},
         "varnholt-half.example", "HKLM,IE Trusted Zone: varnholt-half.example"},
        {checkSecurityZones, {ranges, "VarnholtHalf"},
         {{ranges + "\\VarnholtHalf", "http", dword(2)},
          {ranges + "\\VarnholtHalf", ":Range", text("10.64.64.64")},
          {protocolDefaults, "http", dword(3)}},
         "10.64.64.64", "HKLM,IE Trusted IP range: 10.64.64.64"},
        {checkSecurityZones, {}, {{protocolDefaults, "ftp", dword(2)}}, "\"ftp\"",
         "HKLM,\"ftp\" protocol is in Trusted zone, should be in Internet zone."},
        {checkNameResolution, {},
         {{"Software\\Microsoft\\Windows\\CurrentVersion\\Telephony", "DomainName", text("half.example")}},
         "Telephony", "HKLM\\...\\Telephony, DomainName = half.example"},
        {checkDefaultPrefix, {},
         {{"Software\\Microsoft\\Windows\\CurrentVersion\\URL\\DefaultPrefix", "", text("gopher://")}},
         "DefaultPrefix", "DefaultPrefix changed: [gopher://]"},
        {checkBrowserAndBootValues, {},
         {{"Software\\Microsoft\\Internet Explorer\\Main", "Search Page", text("http://half.example/search")}},
         "half.example/search",
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Main,Search Page = http://half.example/search"},
        {checkWinlogonNotify, {notify, "VarnholtHalf"},
         {{notify + "\\VarnholtHalf", "DLLName", text("varnholt-half-notify.dll")}}, "VarnholtHalf",
         "Winlogon Notify: VarnholtHalf - varnholt-half-notify.dll (file missing)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::optional<PlantedKey> newKey;
        if (!row.newKey.first.empty())
            newKey.emplace(HKEY_LOCAL_MACHINE, row.newKey.first, row.newKey.second, "", half);
        std::vector<std::unique_ptr<PlantedMachineValue>> planted;
        for (const Value& value : row.values)
            planted.push_back(std::make_unique<PlantedMachineValue>(value.key, value.name, value.data, half));
        const PlantedMachineValue& looked = *planted.front();
        const auto nativeBefore = looked.value(RegistryView::Native);

        const ReportLines lines = scanLines(row.check, row.holding);
        EXPECT_EQ(textsOf(lines), std::vector<std::string>{row.line + (wow64 ? " (64-bit)" : "")});
        repairWithUndo(lines);
        EXPECT_NE(looked.value(half), row.values.front().data);
        if (wow64) {
            EXPECT_EQ(looked.value(RegistryView::Native), nativeBefore) << "the 32-bit half is left alone";
        }

        EXPECT_TRUE(restoreAll());
        EXPECT_EQ(looked.value(half), row.values.front().data);
        if (wow64) {
            EXPECT_EQ(looked.value(RegistryView::Native), nativeBefore) << "restored into its own half only";
        }
    }
}

// Keys both halves share (Windows 7 and later: the protocols of the classes; Wine
// shares HKLM\Software's policies too) are one key: a row of such a key planted through the
// 64-bit half is listed once, as the native half's, and its Fix and undo act on that one key.
TEST_F(WorkshopHalvesTest, AKeyBothHalvesShareIsListedOnce) {
    const RegistryView half = wow64 ? RegistryView::Bits64 : RegistryView::Native;
    const std::string classId = "{5A4E1C00-0064-4B1D-9A64-56A2E0B0D068}";
    const std::string handlers = "Software\\Classes\\Protocols\\Handler";
    const std::string filters = "Software\\Classes\\Protocols\\Filter";
    const std::string policyRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run";
    struct Row {
        void (*check)(ScanContext&);
        std::string key;
        std::string name;  // a value of key, or with a CLSID a subkey
        bool isSubkey;
        std::string line;
    };
    const Row rows[] = {
        {checkProtocolHandlers, handlers, "varnholt-shared", true,
         "Protocol handler: varnholt-shared - " + classId + " - (no file)"},
        {checkProtocolFilters, filters, "text/varnholt-shared", true,
         "Protocol filter: text/varnholt-shared - " + classId + " - (no file)"},
        {checkAutostartKeys, policyRun, "VarnholtShared", false,
         "HKLM\\...\\Explorer\\Run: [VarnholtShared] C:\\shared\\policy.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::optional<PlantedKey> subkey;
        std::optional<PlantedMachineValue> value;
        if (row.isSubkey)
            subkey.emplace(HKEY_LOCAL_MACHINE, row.key, row.name, "", half);
        const std::string valueKey = row.isSubkey ? row.key + "\\" + row.name : row.key;
        value.emplace(valueKey, row.isSubkey ? "CLSID" : row.name, row.isSubkey ? classId : "C:\\shared\\policy.exe",
                      half);
        if (wow64) {
            ASSERT_TRUE(isSharedRegistryKey(HKEY_LOCAL_MACHINE, valueKey)) << "Wine shares the key as Windows 7 does";
        }

        const ReportLines lines = scanLines(row.check, row.name);
        EXPECT_EQ(textsOf(lines), std::vector<std::string>{row.line});
        repairWithUndo(lines);
        EXPECT_FALSE(value->data(RegistryView::Native));
        EXPECT_FALSE(value->data(half));
        EXPECT_TRUE(restoreAll());
        EXPECT_TRUE(value->data(half));
    }
}
