#pragma once
// The Winsock repair tool on the running release, over a machine state that is put
// back when the test ends, with a program folder whose path holds blanks, and with
// answers for its message boxes and dialogs.
#include "WinsockMachineState.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "winsock/WinsockRepairForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winsocktests {

struct ExpectedBox {
    std::string text;
    std::string caption;
    UINT flags;
};

extern const ExpectedBox repairQuestion;
extern const ExpectedBox rebootQuestion;
extern const ExpectedBox repairAnywayQuestion;
extern const ExpectedBox changesFound;
extern const ExpectedBox noChangesFound;

class WinsockRepairTest : public testing::Test {
protected:
    WinsockRepairTest();
    ~WinsockRepairTest() override;

    TWinsockRepairForm& form(int versionCode);
    TWinsockRepairForm& form();
    const WinsockRules& rules() { return *form().rules(); }

    // The stock settings of the tool's release, imported from its own scripts.
    void importStockSettings();
    void press(const char* button);

    void expectBoxes(const std::vector<ExpectedBox>& expected);
    std::string hosts() { return rules().hostsPath; }
    std::string hostsBackup() { return hostsBackupPath(rules().hostsPath); }

    static bool in98Mode();

    WinsockMachineState saved;
    testsupport::TempFolder temp;
    std::string programFolder;
    testsupport::MessageBoxAnswers answers;
    testsupport::DialogAnswers dialogs;

private:
    std::string previousProgramFolder_;
    std::unique_ptr<TWinsockRepairForm> form_;
};

} // namespace winsocktests
