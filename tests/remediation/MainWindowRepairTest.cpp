// The repair and the quarantine as parts of the main window: from the Repair button on
// the Report page to the totals on the start page and back out of the quarantine.
#include "MainWindowRepairFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using testsupport::click;
using testsupport::readFile;
using testsupport::requireControl;
using testsupport::windowText;

TEST_F(MainWindowRepairTest, RepairFinishAndRestoreThroughThePages) {
    const std::string file = planted.write("bad.exe", "bad");
    key.setString("Start Page", "http://bad.example/", "Main");
    const std::string keyPath = key.path() + "\\Main";
    create();
    form->reportTree().addFinding("Bad.Threat", "File: " + file);
    form->reportTree().addFinding("Bad.Threat", "Registry value: \"Start Page\"; Location: \"" + keyPath + "\"", true);

    repairFromReportPage();
    EXPECT_EQ(form->activePage(), TKestrumMainForm::RepairingPage);
    EXPECT_EQ(windowText(control("lblStatus")), "Scan Your Computer");
    const auto log = repairLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "File \"" + file + "\" moved to quarantine."), log.end());
    EXPECT_FALSE(fs::exists(file));

    click(onPage(TKestrumMainForm::RepairingPage, "btnFinish"));
    EXPECT_EQ(form->activePage(), TKestrumMainForm::ScanNowPage);
    EXPECT_EQ(windowText(control("lblObjectsQuarantined")), "2");
    EXPECT_EQ(windowText(control("lblObjectsRemoved")), "1");

    click(control("imgOpenQuarantine"));
    EXPECT_EQ(form->activePage(), TKestrumMainForm::QuarantinePage);
    ASSERT_EQ(testsupport::listViewRows(quarantineList()).size(), 1u);
    clickRow(0);
    const HWND memo = onPage(TKestrumMainForm::QuarantinePage, "Memo");
    EXPECT_TRUE(testsupport::isShowing(memo));
    EXPECT_EQ(windowText(memo).rfind("*** Total files quarantined: 1 ***\r\n*** Files quarantined ***\r\n   " + file, 0),
              0u);

    click(onPage(TKestrumMainForm::QuarantinePage, "btnRestore"));
    EXPECT_EQ(readFile(file), "bad");
    EXPECT_EQ(key.string("Start Page"), std::nullopt);  // in the subkey:
    HKEY main = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (key.subkey() + "\\Main").c_str(), 0, KEY_READ, &main), ERROR_SUCCESS);
    char value[64] = {};
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(main, "Start Page", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    RegCloseKey(main);
    EXPECT_STREQ(value, "http://bad.example/");
    EXPECT_TRUE(testsupport::listViewRows(quarantineList()).empty());
    EXPECT_EQ(windowText(onPage(TKestrumMainForm::QuarantinePage, "lblQuarantine")),
              "There are currently no objects in quarantine.");
}

bool keyExists(HKEY root, const std::string& subkey) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// A database line naming a registry root alone ("HKEY_CURRENT_USER\\" is read as the
// root) gives no signature: the scan never reports the root and the repair never
// deletes below it. A root finding that reaches the repair all the same (from an older
// saved scan) is left alone and logged so. The test's keys under that root stay.
TEST_F(MainWindowRepairTest, AWholeRegistryRootIsNeitherFoundNorRepaired) {
    key.setString("Kept", "stays", "Kept");
    key.setString("Gone", "bad", "Bad");
    const std::string badKey = key.path() + "\\Bad";
    writeDatabase("[Registry]\r\nRoot.Threat,info,HKEY_CURRENT_USER\\\\\r\n"
                  "Root.Threat,info,HKEY_CURRENT_USER\\\r\n"
                  "Bad.Threat,info," + badKey + "\r\n"
                  "[RegistryValues]\r\nRoot.Threat,info,HKEY_CURRENT_USER\\Start Page,\r\n");
    create();
    {
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(IDOK);
        click(control("btnNext"));
    }
    std::vector<std::string> found;
    for (const auto& finding : form->reportTree().findings())
        found.push_back(finding.text);
    EXPECT_EQ(found, (std::vector<std::string>{"Registry key: " + badKey}));

    for (const bool quarantine : {true, false}) {
        writeSettings(quarantine ? "" : "Quarantine=0\r\n");
        close();
        create();
        form->reportTree().addFinding("Root.Threat", "Registry key: HKEY_CURRENT_USER\\");
        form->reportTree().addFinding("Root.Threat",
                                      "Registry value: \"Start Page\"; Location: \"HKEY_CURRENT_USER\"");
        form->reportTree().addFinding("Bad.Threat", "Registry key: " + badKey);
        repairFromReportPage();
        const auto log = repairLog();
        const auto logs = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
        EXPECT_TRUE(logs("Registry key \"HKEY_CURRENT_USER\\\" names no key below its registry root and has been "
                         "left alone."))
            << quarantine;
        EXPECT_TRUE(logs("Registry value \"Start Page\" in \"HKEY_CURRENT_USER\" names no key below its registry root "
                         "and has been left alone."))
            << quarantine;
        EXPECT_TRUE(logs("Registry key \"" + badKey + "\" has been deleted.")) << quarantine;
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, key.subkey() + "\\Bad"));
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, key.subkey() + "\\Kept"));
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Wine"));
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Control Panel"));
        key.setString("Gone", "bad", "Bad");
    }
}

TEST_F(MainWindowRepairTest, TheQuarantineOutlivesTheRunAndEmptyingResetsTheTotal) {
    create();
    form->reportTree().addFinding("Bad.Threat", "File: " + planted.write("one.exe", "1"));
    repairFromReportPage();
    click(onPage(TKestrumMainForm::RepairingPage, "btnFinish"));
    close();

    create();
    EXPECT_EQ(windowText(control("lblObjectsQuarantined")), "1");
    form->btnQuarantinedObjectsClick();
    EXPECT_EQ(testsupport::listViewRows(quarantineList()).size(), 1u);
    EXPECT_EQ(windowText(onPage(TKestrumMainForm::QuarantinePage, "lblQuarantine")), "There are 1 object(s) in quarantine.");

    testsupport::MessageBoxAnswers answers;
    answers.answer(IDYES);
    click(onPage(TKestrumMainForm::QuarantinePage, "btnEmpty"));
    EXPECT_TRUE(testsupport::listViewRows(quarantineList()).empty());
    EXPECT_EQ(windowText(control("lblObjectsQuarantined")), "0");
    EXPECT_FALSE(fs::exists(program.path() / "Quarantine"));
    EXPECT_FALSE(fs::exists(program.path() / "Quarantine.ini"));
}

TEST_F(MainWindowRepairTest, WithoutQuarantineTheSettingsPageShredderBoxDecides) {
    // Every page change shows the applied settings again, so the box as shown is the
    // applied value by the time the Repair button can be pressed.
    for (const bool shred : {true, false}) {
        writeSettings(std::string("Quarantine=0\r\nPermanentErase=") + (shred ? "1" : "0") + "\r\n");
        const std::string file = planted.write(shred ? "shred.exe" : "plain.exe", "secret");
        create();
        form->reportTree().addFinding("Bad.Threat", "File: " + file);
        form->showPage(TKestrumMainForm::ReportPage);
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        click(control("btnRepair"));
        EXPECT_EQ(answers.texts(), (std::vector<std::string>{"You are about to repair 1 item(s). Continue?"}));
        const auto log = repairLog();
        const std::string line = shred ? "Removing \"" + file + "\"... OK" : "File \"" + file + "\" removed.";
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(program.path() / "Quarantine"));
        close();
    }
}

} // namespace
