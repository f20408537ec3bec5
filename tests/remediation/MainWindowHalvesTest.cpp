// What a user of 64-bit Windows meets through the main window: database lines for a
// Run value, a browser helper object's class key and a file of the system folder,
// planted in one half of the machine, are found by the quick scan, quarantined by the
// repair and restored into that half by the Quarantine page, byte for byte. In the
// 64-bit prefix (repair_app_tests-win64) the 64-bit half's findings carry the mark and
// the native half's read as on a 32-bit system; in the 32-bit prefixes there is one half.
#include "MainWindowRepairFixture.h"

#include "components/AsciiCase.h"
#include "components/RegistryKey.h"
#include "components/SpecialFolder.h"
#include "components/WholeFile.h"
#include "components/Wow64.h"
#include "signatures/Md5.h"
#include "system/RegistryOperations.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using testsupport::click;
using testsupport::windowText;

const std::string runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The folder that holds a half's system files as the program names them: the real
// system folder through Sysnative for the 64-bit half, the program's own otherwise.
std::string systemFolderOf(RegistryView view) {
    return view == RegistryView::Bits64 ? windowsFolderPath() + "\\Sysnative" : systemFolderPath();
}

// A Run value, a class key with its server and a file of the system folder in one half,
// removed from it at the end; `state` reads all three back, byte for byte.
class PlantedHalf {
public:
    explicit PlantedHalf(RegistryView view) : view_(view) {
        const std::string tag = std::to_string(GetCurrentProcessId()) + (view == RegistryView::Bits64 ? "64" : "n");
        runValue = "VarnholtHalves" + tag;
        char id[40];
        std::snprintf(id, sizeof id, "{5641524E-4841-4C56-8000-%012lX}",
                      GetCurrentProcessId() * 2ul + (view == RegistryView::Bits64 ? 1 : 0));
        classId = id;
        file = systemFolderOf(view) + "\\varnholt-halves-" + tag + ".dll";

        EXPECT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, runKey, KEY_SET_VALUE, view)
                      .writeText(runValue, "\"C:\\Program Files\\Halves\\agent.exe\" /start"),
                  ERROR_SUCCESS);
        const RegistryKey server =
            RegistryKey::create(HKEY_CLASSES_ROOT, classKey() + "\\InprocServer32", KEY_SET_VALUE, view);
        EXPECT_EQ(server.writeText("", "C:\\Program Files\\Halves\\helper.dll"), ERROR_SUCCESS);
        EXPECT_EQ(server.writeText("ThreadingModel", "Apartment"), ERROR_SUCCESS);
        EXPECT_EQ(RegistryKey::create(HKEY_CLASSES_ROOT, classKey(), KEY_SET_VALUE, view)
                      .writeValue("Settings", RegistryValueData{REG_BINARY, std::string("\x01\x00\xFE\x7F", 4)}),
                  ERROR_SUCCESS);
        EXPECT_TRUE(testsupport::writeFile(file, std::string("MZ\x90\x00 a helper of one half\r\n\x00\xFF", 26)));
    }
    ~PlantedHalf() {
        DeleteRegistryValue(HKEY_LOCAL_MACHINE, runKey, runValue, view_);
        DeleteRegistryTree(HKEY_CLASSES_ROOT, "CLSID", classId, view_);
        DeleteFileA(file.c_str());
    }
    PlantedHalf(const PlantedHalf&) = delete;
    PlantedHalf& operator=(const PlantedHalf&) = delete;

    std::string classKey() const { return "CLSID\\" + classId; }

    struct State {
        std::optional<RegistryValueData> run, server, threading, settings;
        std::optional<std::string> file;
        bool operator==(const State&) const = default;
    };
    State state(RegistryView view) const {
        const RegistryKey run = RegistryKey::open(HKEY_LOCAL_MACHINE, runKey, KEY_READ, view);
        const RegistryKey root = RegistryKey::open(HKEY_CLASSES_ROOT, classKey(), KEY_READ, view);
        const RegistryKey server = RegistryKey::open(HKEY_CLASSES_ROOT, classKey() + "\\InprocServer32", KEY_READ, view);
        return {run.readValue(runValue), server.readValue(""), server.readValue("ThreadingModel"),
                root.readValue("Settings"), readWholeFile(systemFolderOf(view) + file.substr(file.rfind('\\')))};
    }

    // The database lines that name the three, and the findings a scan gives for them.
    std::string database() const {
        return "[Registry]\r\nHalves.Helper,info,HKEY_CLASSES_ROOT\\" + classKey() +
               "\r\n[RegistryValues]\r\nHalves.Run,info,HKEY_LOCAL_MACHINE\\" + runKey + "\\" + runValue +
               "\r\n[Files]\r\nHalves.File,info,%System32Dir%" + file.substr(file.rfind('\\')) + ",\r\n";
    }
    std::vector<std::string> findings() const {
        const std::string mark(registryViewMark(view_));
        std::vector<std::string> texts{"Registry key: HKEY_CLASSES_ROOT\\" + classKey() + mark,
                                       "Registry value: \"" + runValue + "\"; Location: \"HKEY_LOCAL_MACHINE\\" + runKey +
                                           "\"" + mark,
                                       "File: " + file};
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    std::string runValue, classId, file;

private:
    RegistryView view_;
};

class MainWindowHalvesTest : public MainWindowRepairTest {
protected:
    std::vector<std::string> foundTexts() const {
        std::vector<std::string> texts;
        for (const auto& finding : form->reportTree().findings())
            texts.push_back(finding.text);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    void scanWith(HWND choice) {
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(IDOK);
        click(choice);
        click(control("btnNext"));
    }
};

std::vector<RegistryView> halvesOfThisSystem() {
    if (runsUnderWow64())
        return {RegistryView::Native, RegistryView::Bits64};
    return {RegistryView::Native};
}

TEST_F(MainWindowHalvesTest, EachHalfsThreatsAreFoundMarkedQuarantinedAndRestoredIntoThatHalf) {
    int quarantined = 0;
    for (const RegistryView view : halvesOfThisSystem()) {
        const RegistryView otherView = view == RegistryView::Native ? RegistryView::Bits64 : RegistryView::Native;
        const PlantedHalf planted(view);
        const PlantedHalf::State before = planted.state(view);
        ASSERT_TRUE(before.run && before.server && before.threading && before.settings && before.file);
        if (runsUnderWow64()) {
            ASSERT_EQ(planted.state(otherView), PlantedHalf::State{}) << "planted in one half only";
        }
        writeDatabase(planted.database());
        create();
        scanWith(control("chkQuick"));
        EXPECT_EQ(foundTexts(), planted.findings());

        repairFromReportPage();
        EXPECT_EQ(planted.state(view), PlantedHalf::State{}) << "everything repaired";
        click(onPage(TKestrumMainForm::RepairingPage, "btnFinish"));
        quarantined += 3;
        EXPECT_EQ(windowText(control("lblObjectsQuarantined")), std::to_string(quarantined));

        // The set's listing names the half of its registry backups.
        click(control("imgOpenQuarantine"));
        ASSERT_EQ(testsupport::listViewRows(quarantineList()).size(), 1u);
        clickRow(0);
        const std::string listing = upperAscii(windowText(onPage(TKestrumMainForm::QuarantinePage, "Memo")));
        const std::string mark(registryViewMark(view));
        EXPECT_NE(listing.find(upperAscii("[HKEY_LOCAL_MACHINE\\" + runKey + "]" + mark + "\r\n")), std::string::npos)
            << listing;
        EXPECT_NE(listing.find(upperAscii("[HKEY_CLASSES_ROOT\\" + planted.classKey() + "]" + mark + "\r\n")),
                  std::string::npos)
            << listing;
        EXPECT_NE(listing.find(upperAscii("   " + planted.file + "\r\n")), std::string::npos) << listing;
        {
            testsupport::MessageBoxAnswers answers;
            answers.answerOthersWith(IDOK);
            click(onPage(TKestrumMainForm::QuarantinePage, "btnRestore"));
        }
        EXPECT_EQ(planted.state(view), before);
        if (runsUnderWow64()) {
            EXPECT_EQ(planted.state(otherView), PlantedHalf::State{}) << "restored into its own half only";
        }
        close();
    }
}

// An entry of the ignore list names one half: the 64-bit half's ends with the mark, an
// entry without it (every entry of an older list, and of a 32-bit system) is the
// native half's. The key planted in every half is found in every other half.
TEST_F(MainWindowHalvesTest, AnIgnoredKeyOfOneHalfLeavesTheSameKeyOfTheOtherHalfFound) {
    const std::string subkey = "Software\\VarnholtTests\\Ignored-" + std::to_string(GetCurrentProcessId());
    const std::string path = "HKEY_LOCAL_MACHINE\\" + subkey;
    for (const RegistryView view : halvesOfThisSystem())
        ASSERT_TRUE(RegistryKey::create(HKEY_LOCAL_MACHINE, subkey, KEY_SET_VALUE, view).isOpen());
    writeDatabase("[Registry]\r\nHalves.Ignored,info," + path + "\r\n");
    for (const RegistryView ignored : halvesOfThisSystem()) {
        program.write("Ignore.ini", "[Registry]\r\n" + withRegistryViewMark(path, ignored) + "=Halves.Ignored\r\n");
        create();
        scanWith(control("chkQuick"));
        std::vector<std::string> expected;
        for (const RegistryView view : halvesOfThisSystem())
            if (view != ignored)
                expected.push_back("Registry key: " + withRegistryViewMark(path, view));
        EXPECT_EQ(foundTexts(), expected);
        close();
    }
    for (const RegistryView view : halvesOfThisSystem())
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software\\VarnholtTests", subkey.substr(subkey.rfind('\\') + 1), view);
}

// A tree below the system folder with files of the real system folder and of the
// program's own (SysWOW64 under WOW64): the full scan reads each file once, the real
// ones by their Sysnative names. On 32-bit Windows all three are the one folder's.
TEST_F(MainWindowHalvesTest, AFullScanReadsEveryFileBelowTheSystemFolderOnce) {
    const std::string content = "known by its checksum in either half";
    const std::string tree = "\\VarnholtFullWalk-" + std::to_string(GetCurrentProcessId());
    const auto plant = [&](const std::string& folder, const std::vector<std::string>& names) {
        CreateDirectoryA((folder + tree).c_str(), nullptr);
        CreateDirectoryA((folder + tree + "\\sub").c_str(), nullptr);
        for (const std::string& name : names)
            EXPECT_TRUE(testsupport::writeFile(folder + tree + "\\" + name, content)) << folder + tree + "\\" + name;
    };
    const std::string real = systemFolderOf(runsUnderWow64() ? RegistryView::Bits64 : RegistryView::Native);
    const std::string own = systemFolderPath();
    plant(real, {"real.dll", "sub\\deeper.dll"});
    plant(own, {"own.dll"});

    writeDatabase("[Files]\r\nHalves.Walk,info,some-other-name.dll," + Md5::hexOf(content) + "\r\n");
    create();
    scanWith(control("chkComplete"));
    // The walk reaches the program's own system folder under WOW64 by its own name.
    const std::string ownWalked = runsUnderWow64() ? windowsFolderPath() + "\\SysWOW64" : own;
    std::vector<std::string> expected{"File: " + real + tree + "\\real.dll", "File: " + real + tree + "\\sub\\deeper.dll",
                                      "File: " + ownWalked + tree + "\\own.dll"};
    const auto upperSorted = [](std::vector<std::string> texts) {
        for (std::string& text : texts)
            text = upperAscii(text);
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(upperSorted(foundTexts()), upperSorted(expected));

    for (const std::string& folder : {real, own}) {
        for (const char* name : {"\\real.dll", "\\sub\\deeper.dll", "\\own.dll"})
            DeleteFileA((folder + tree + name).c_str());
        RemoveDirectoryA((folder + tree + "\\sub").c_str());
        RemoveDirectoryA((folder + tree).c_str());
    }
}

} // namespace
