// Diagnose and Repair on the running release: the NT path in Windows XP mode, the 9x
// path in Windows 98 mode.
#include "WinsockRepairFixture.h"

#include "system/PathText.h"
#include "winsock/StockHosts.h"

#include <functional>

namespace winsocktests {
namespace {

// The second mapping is not in the stock text, so the tests can tell whether the hosts file was
// kept, replaced or copied to the backup.
const std::string userHosts = "127.0.0.1 localhost\r\n10.9.8.7 www.bank.example\r\n";
const std::string hijackedLibrary = "C:\\Program Files\\Hook\\hook.dll";

// The two paths differ only in the case of "SYSTEM". The registry ignores case in key names, so
// both lead to the same key.
std::string winsock2Parameters(const WinsockRules& rules) {
    return rules.family == WinsockFamily::Nt ? "SYSTEM\\CurrentControlSet\\Services\\WinSock2\\Parameters"
                                             : "System\\CurrentControlSet\\Services\\WinSock2\\Parameters";
}

// The catalog sizes of each release's stock scripts.
std::pair<DWORD, DWORD> stockCatalogSizes(const WinsockRules& rules) {
    // The name of the second script tells the release, and any name other than these two gets the
    // last pair. Each pair holds the name-space count first and the protocol count second.
    if (rules.registryScripts[1] == "XPWS2")
        return {5, 38};
    if (rules.registryScripts[1] == "2KWS2")
        return {2, 11};
    return {1, 6};
}

// Compares the entry counts stored in the catalogs and the name of the current protocol catalog,
// not the entries themselves. A missing value reads as nullopt and fails the comparison.
void expectStockCatalogs(const WinsockRules& rules) {
    const std::string parameters = winsock2Parameters(rules);
    const auto [nameSpaces, protocols] = stockCatalogSizes(rules);
    EXPECT_EQ(machineDword(parameters + "\\NameSpace_Catalog5", "Num_Catalog_Entries"), nameSpaces);
    EXPECT_EQ(machineDword(parameters + "\\Protocol_Catalog9", "Num_Catalog_Entries"), protocols);
    EXPECT_EQ(machineText(parameters, "Current_Protocol_Catalog"), "Protocol_Catalog9");
}

class WinsockCheck : public WinsockRepairTest {};

TEST_F(WinsockCheck, RepairOfChangedSettingsPutsTheStockSettingsBack) {
    importStockSettings();
    const auto& first = rules().values.front();
    setMachineText(first.key, first.name, hijackedLibrary);
    // expectStockCatalogs below can pass only if the repair writes this count again.
    deleteMachineValue(winsock2Parameters(rules()) + "\\Protocol_Catalog9", "Num_Catalog_Entries");
    writeFile(hosts(), userHosts);
    // Yes to the repair, No to the reboot. The question about repairing anyway does not come up,
    // because the check finds changes.
    answers.answer(IDYES).answer(IDNO);

    press("btnRepair");

    expectBoxes({repairQuestion, rebootQuestion});
    // Compared in capitals because a difference in case is no change to the tool either, as the
    // case "first value in capitals" further down shows.
    for (const auto& value : rules().values)
        EXPECT_EQ(upperAscii(machineText(value.key, value.name).value_or("")), upperAscii(value.stock)) << value.key;
    expectStockCatalogs(rules());
    EXPECT_EQ(fileContent(hosts()), stockHostsFile(rules().family));
    EXPECT_EQ(fileContent(hostsBackup()), userHosts);
    EXPECT_FALSE(fileContent(programFolder + "Temp.reg")) << "the script file is removed";
    EXPECT_EQ(form().lblStatus.text(), "Completed.");
}

// The prefix's own settings lack the catalog values the tool compares, as a damaged
// system would; the repair then finds nothing more to do.
TEST_F(WinsockCheck, RepairedSettingsDiagnoseClean) {
    // With its values gone the check is sure to find changes, so the repair runs after its first
    // question and only the reboot question follows.
    for (const auto& value : rules().values)
        deleteMachineValue(value.key, value.name);
    answers.answer(IDYES).answer(IDNO);
    press("btnRepair");
    expectBoxes({repairQuestion, rebootQuestion});

    answers.answer(IDOK);
    press("btnDiagnose");
    // The recorder still holds the two boxes of the repair, so the diagnosis is the last one.
    EXPECT_EQ(answers.calls().back().text, noChangesFound.text);
}

TEST_F(WinsockCheck, DiagnoseOfStockSettingsFindsNothingAndChangesNothing) {
    importStockSettings();
    writeFile(hosts(), userHosts);
    // Without an older backup in place, a backup found afterwards could only come from the
    // diagnosis.
    removeFile(hostsBackup());
    const auto before = WinsockMachineState::serviceKeys();
    answers.answer(IDOK);

    press("btnDiagnose");

    expectBoxes({noChangesFound});
    EXPECT_EQ(WinsockMachineState::serviceKeys(), before);
    EXPECT_EQ(fileContent(hosts()), userHosts);
    EXPECT_FALSE(fileContent(hostsBackup()));
    EXPECT_EQ(form().lblStatus.text(), "Completed.");
}

TEST_F(WinsockCheck, DiagnoseReportsEachChangeAndWritesNothing) {
    importStockSettings();
    const auto stock = WinsockMachineState::serviceKeys();
    const auto first = rules().values.front();
    const auto last = rules().values.back();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool reported;
    };
    // Each case makes one change to the stock settings and says whether diagnose must report it.
    // The one in capitals must not be reported, since only the case of its letters differs.
    std::vector<Case> cases = {
        {"first value hijacked", [&] { setMachineText(first.key, first.name, hijackedLibrary); }, true},
        {"first value in capitals", [&] { setMachineText(first.key, first.name, upperAscii(first.stock)); }, false},
        {"last value missing", [&] { deleteMachineValue(last.key, last.name); }, true},
        {"last value's key missing", [&] { deleteMachineKey(last.key); }, true},
        {"first value not text",
         [&] {
             // Leaves a value of the right name but with a number in it, which must be reported
             // just like a wrong text.
             deleteMachineValue(first.key, first.name);
             HKEY key = nullptr;
             RegOpenKeyExA(HKEY_LOCAL_MACHINE, first.key.c_str(), 0, KEY_SET_VALUE, &key);
             const DWORD number = 1;
             RegSetValueExA(key, first.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                            sizeof number);
             RegCloseKey(key);
         },
         true},
        {"Winsock service key missing", [&] { deleteMachineKey("SYSTEM\\CurrentControlSet\\Services\\Winsock"); },
         true},
    };
    if (rules().family == WinsockFamily::Nt)
        cases.push_back({"Transports missing",
                         [&] { deleteMachineValue("SYSTEM\\CurrentControlSet\\Services\\Winsock\\Parameters",
                                                  "Transports"); },
                         true});
    writeFile(hosts(), userHosts);
    removeFile(hostsBackup());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor saves the keys and files before c.change() runs, and the destructor
        // writes them back at the end of each pass. Declared after the change, it would keep the
        // change for the next case.
        WinsockMachineState stockAgain;  // every case starts from the stock settings
        c.change();
        // Taken after the change, so the comparison below shows what diagnose did and not what the
        // case did.
        const auto changed = WinsockMachineState::serviceKeys();
        testsupport::MessageBoxAnswers caseAnswers;
        caseAnswers.answer(IDOK);

        press("btnDiagnose");

        ASSERT_EQ(caseAnswers.calls().size(), 1u);
        EXPECT_EQ(caseAnswers.calls()[0].text, c.reported ? changesFound.text : noChangesFound.text);
        EXPECT_EQ(WinsockMachineState::serviceKeys(), changed) << "diagnose writes nothing";
        EXPECT_EQ(fileContent(hosts()), userHosts);
        EXPECT_FALSE(fileContent(hostsBackup()));
    }
    // With the last case undone the keys must equal the stock state again, which also checks that
    // saving and restoring them loses nothing.
    EXPECT_EQ(WinsockMachineState::serviceKeys(), stock);
}

TEST_F(WinsockCheck, RepairOfStockSettingsOffersToRepairAnyway) {
    importStockSettings();
    writeFile(hosts(), userHosts);
    // Some rules ask the repair question again when the forced run starts. The answers are then
    // Yes, Yes, Yes, No in place of Yes, Yes, No, the final No being for the reboot.
    const bool asksAgain = rules().askEveryRepairRun;
    answers.answer(IDYES).answer(IDYES);
    if (asksAgain)
        answers.answer(IDYES);
    answers.answer(IDNO);

    press("btnRepair");

    if (asksAgain)
        expectBoxes({repairQuestion, repairAnywayQuestion, repairQuestion, rebootQuestion});
    else
        expectBoxes({repairQuestion, repairAnywayQuestion, rebootQuestion});
    EXPECT_EQ(fileContent(hosts()), stockHostsFile(rules().family));
    EXPECT_EQ(fileContent(hostsBackup()), userHosts);
    expectStockCatalogs(rules());
}

// The forced run ends with its command: the next repair asks its question again and
// repairs nothing when the user does not want to repair anyway.
TEST_F(WinsockCheck, RepairAnywayLastsOneCommand) {
    importStockSettings();
    answers.answer(IDYES).answer(IDYES);
    if (rules().askEveryRepairRun)
        answers.answer(IDYES);
    answers.answer(IDNO);
    press("btnRepair");

    // The first repair put the stock text here. With the user's text back in place, a second
    // repair that went through would show.
    writeFile(hosts(), userHosts);
    testsupport::MessageBoxAnswers second;
    // Yes to the repair, No to repairing anyway. No reboot question may follow, so two texts are
    // expected.
    second.answer(IDYES).answer(IDNO);
    press("btnRepair");

    ASSERT_EQ(second.texts(), (std::vector<std::string>{repairQuestion.text, repairAnywayQuestion.text}));
    EXPECT_EQ(fileContent(hosts()), userHosts);
}

TEST_F(WinsockCheck, DeclinedRepairChangesNothing) {
    const auto& first = rules().values.front();
    // A real change is in place, so the settings stay as they are because of the No and not for
    // want of anything to repair.
    setMachineText(first.key, first.name, hijackedLibrary);
    writeFile(hosts(), userHosts);
    const auto before = WinsockMachineState::serviceKeys();
    answers.answer(IDNO);

    press("btnRepair");

    expectBoxes({repairQuestion});
    EXPECT_EQ(WinsockMachineState::serviceKeys(), before);
    EXPECT_EQ(fileContent(hosts()), userHosts);
    EXPECT_EQ(form().lblStatus.text(), "Completed.");
}

TEST_F(WinsockCheck, AReadOnlyHiddenHostsBackupIsReplacedByTheFreshOne) {
    writeFile(hosts(), userHosts);
    writeFile(hostsBackup(), "an older backup\r\n");
    // Windows refuses to delete or overwrite a read-only file, so the repair has to clear the
    // attributes first. They are set last here because writeFile could not write to such a file
    // either.
    SetFileAttributesA(hostsBackup().c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    deleteMachineValue(rules().values.front().key, rules().values.front().name);
    answers.answer(IDYES).answer(IDNO);

    press("btnRepair");

    EXPECT_EQ(fileContent(hostsBackup()), userHosts);
    EXPECT_EQ(fileContent(hosts()), stockHostsFile(rules().family));
}

TEST_F(WinsockCheck, WithoutAHostsFileTheRepairWritesTheStockOneAndNoBackup) {
    // With no hosts file there is nothing to back up, and the older backup is removed so that its
    // absence afterwards means something.
    removeFile(hosts());
    removeFile(hostsBackup());
    deleteMachineValue(rules().values.front().key, rules().values.front().name);
    answers.answer(IDYES).answer(IDNO);

    press("btnRepair");

    EXPECT_EQ(fileContent(hosts()), stockHostsFile(rules().family));
    EXPECT_FALSE(fileContent(hostsBackup()));
}

// Windows 2000's stock catalog has two name-space entries, while its check also wants
// a third one (the NetWare provider), which the repair adds.
TEST_F(WinsockCheck, Windows2000WantsAThirdNameSpaceEntry) {
    if (in98Mode())
        GTEST_SKIP() << "the NT path";
    // Code 5 selects the Windows 2000 rules even though the test runs on another NT release.
    form(5);
    importStockSettings();
    const std::string third = rules().values[2].key;
    deleteMachineKey(third);

    answers.answer(IDOK);
    press("btnDiagnose");
    expectBoxes({changesFound});

    answers.answer(IDYES).answer(IDNO);
    press("btnRepair");
    // The text is compared with %SystemRoot% still in it, since machineText returns a value as
    // stored and does not expand it.
    EXPECT_EQ(machineText(third, "LibraryPath"), "%SystemRoot%\\System32\\nwprovau.dll");
    // The stored name-space count must still be the stock 2, although a third entry now exists.
    expectStockCatalogs(rules());

    answers.answer(IDOK);
    press("btnDiagnose");
    EXPECT_EQ(answers.calls().back().text, noChangesFound.text);
}

} // namespace
} // namespace winsocktests
