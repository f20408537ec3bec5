// Backup and Restore on the running release.
#include "WinsockRepairFixture.h"

#include "winsock/WinsockBackupFile.h"

namespace winsocktests {
namespace {

const ExpectedBox backupDone{"Backup has been created succesfully!", "Information", MB_OK | MB_ICONINFORMATION};
const ExpectedBox restoreDone{"Restoration has been completed succesfully!", "Information",
                              MB_OK | MB_ICONINFORMATION};
const ExpectedBox notABackup{"This is not a valid backup file!", "Warning", MB_OK | MB_ICONWARNING};

class WinsockBackup : public WinsockRepairTest {
protected:
    // Reads the values in the order of the rules, which is also their order in the backup file. A
    // value that is absent or not text shows as "(missing)", so it cannot pass for one that exists
    // and is empty.
    std::vector<std::string> currentValues() {
        std::vector<std::string> values;
        for (const auto& value : rules().values)
            values.push_back(machineText(value.key, value.name).value_or("(missing)"));
        return values;
    }
};

TEST_F(WinsockBackup, BackupWritesTheValuesOfThePathWithEmptyLinesForMissingOnes) {
    const auto& values = rules().values;
    for (std::size_t i = 0; i < values.size(); ++i)
        setMachineText(values[i].key, values[i].name, "C:\\Provider " + std::to_string(i) + ".dll");
    // The second value exists in both families, so the file must have an empty line in the same
    // place on either path.
    deleteMachineValue(values[1].key, values[1].name);
    const std::string file = temp.withSlash() + "winsock.backup";
    // Both answers are queued before the press, because the command asks for the file and shows
    // its box while it runs.
    dialogs.choose(file);
    answers.answer(IDOK);

    press("btnBackup");

    expectBoxes({backupDone});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const auto& asked = dialogs.calls()[0];
    EXPECT_EQ(asked.kind, ui::DialogKind::Save);
    EXPECT_EQ(asked.options.title, "Save");
    EXPECT_EQ(asked.options.filter, "Backups (*.backup)|*.backup");
    EXPECT_EQ(asked.options.defaultExt, "backup");
    // The 9x path has two values and the NT path three, so the line of "Provider 2" is expected on
    // NT only.
    std::string expected = (in98Mode() ? "Windows 9x" : "Windows XP") + std::string("\r\nC:\\Provider 0.dll\r\n\r\n");
    if (!in98Mode())
        expected += "C:\\Provider 2.dll\r\n";
    EXPECT_EQ(fileContent(file), expected + "DO NOT MODIFY THIS FILE IN ANY WAY!\r\n");
}

TEST_F(WinsockBackup, RestoreWritesBackOwnBackupsAndThoseOfTheOtherNtRelease) {
    // The Windows XP path gets a header it does not write itself, which shows that the two NT
    // releases accept each other's backups. The 9x path has one header only.
    const std::string header = in98Mode() ? "Windows 9x" : "Windows 2000";
    std::vector<std::string> restored;
    std::string text = header + "\r\n";
    for (std::size_t i = 0; i < rules().values.size(); ++i) {
        // An empty line must come back as an empty value. If the restore skipped or deleted it,
        // currentValues would show the old text or "(missing)".
        restored.push_back(i == 0 ? "" : "C:\\Restored " + std::to_string(i) + ".dll");
        text += restored.back() + "\r\n";
    }
    const std::string file = temp.write("old.backup", text + "DO NOT MODIFY THIS FILE IN ANY WAY!\r\n");
    deleteMachineKey(rules().values.back().key);  // a missing entry is created again
    dialogs.choose(file);
    answers.answer(IDOK);

    press("btnRestore");

    expectBoxes({restoreDone});
    EXPECT_EQ(dialogs.calls().at(0).kind, ui::DialogKind::Open);
    EXPECT_EQ(dialogs.calls().at(0).options.title, "Open");
    EXPECT_EQ(currentValues(), restored);
}

TEST_F(WinsockBackup, RestoreRefusesOtherFilesAndChangesNothing) {
    const std::string ownHeader = in98Mode() ? "Windows 9x" : "Windows XP";
    const std::string otherHeader = in98Mode() ? "Windows XP" : "Windows 9x";
    // The first two texts have enough lines and fail on their header alone. The last has a valid
    // header but one value, where the paths need two or three.
    const std::string cases[] = {
        otherHeader + "\r\na\r\nb\r\nc\r\n",
        "[Winsock]\r\na\r\nb\r\nc\r\n",
        "",
        ownHeader + "\r\na\r\n",  // too short for every path
    };
    const auto before = WinsockMachineState::serviceKeys();
    for (const auto& content : cases) {
        SCOPED_TRACE(content);
        // A fresh pair for each case keeps texts() and calls()[0] to the box of this press.
        testsupport::MessageBoxAnswers caseAnswers;
        testsupport::DialogAnswers caseDialogs;
        caseDialogs.choose(temp.write("other.backup", content));
        caseAnswers.answer(IDOK);

        press("btnRestore");

        // This has to be an ASSERT: without a recorded box, calls()[0] below would read past the
        // end.
        ASSERT_EQ(caseAnswers.texts(), std::vector<std::string>{notABackup.text});
        EXPECT_EQ(caseAnswers.calls()[0].caption, notABackup.caption);
        EXPECT_EQ(caseAnswers.calls()[0].flags, notABackup.flags);
        EXPECT_EQ(WinsockMachineState::serviceKeys(), before);
    }
}

TEST_F(WinsockBackup, CancelledDialogsDoNothing) {
    const auto before = WinsockMachineState::serviceKeys();
    // One cancel for each press: the first closes the save dialog, the second the open dialog.
    // Neither command may show a box afterwards.
    dialogs.cancel().cancel();
    press("btnBackup");
    press("btnRestore");
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(WinsockMachineState::serviceKeys(), before);
}

} // namespace
} // namespace winsocktests
