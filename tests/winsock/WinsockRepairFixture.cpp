/*
 * Supplies the message boxes the repair tool is expected to show and the body of the fixture that
 * drives its form. The constructor points the program folder at a temporary directory before a
 * form exists, form() builds or reuses the window, and press() and importStockSettings() go
 * through it. expectBoxes() then compares the recorded boxes with a complete list, in order.
 */
#include "WinsockRepairFixture.h"

#include "components/ProgramFolder.h"
#include "support/UiWindows.h"
#include "system/SystemQueries.h"
#include "winsock/RegistryScripts.h"

#include <filesystem>

namespace winsocktests {

const ExpectedBox repairQuestion{"This will repair your Winsock settings. Are you sure you want to continue?",
                                 "Question", MB_YESNO | MB_ICONQUESTION};
const ExpectedBox rebootQuestion{
    "Winsock settings have been successfully repaired! Your system needs to be rebooted now. Reboot Windows?",
    "Reboot Needed", MB_YESNO | MB_ICONINFORMATION};
const ExpectedBox repairAnywayQuestion{
    "No changes have been detected in Winsock settings. Would you like to repair anyway?", "Confirm Repair",
    MB_YESNO | MB_ICONINFORMATION};
const ExpectedBox changesFound{"Changes have been detected in Winsock settings, you should repair them now!",
                               "Warning", MB_OK | MB_ICONWARNING};
const ExpectedBox noChangesFound{"No changes have been detected in Winsock settings.", "Information",
                                 MB_OK | MB_ICONINFORMATION};

// Members are initialised in the order of their declaration, so temp exists before programFolder
// is built from it, and the old folder is read before the body replaces it.
WinsockRepairTest::WinsockRepairTest()
    : programFolder(temp.withSlash() + "Program Files\\Varnholt Tool\\"),
      previousProgramFolder_(ProgramFolder()) {
    std::filesystem::create_directories(programFolder);
    SetProgramFolder(programFolder);
}

WinsockRepairTest::~WinsockRepairTest() {
    // The form goes first, while the temporary program folder is still the one in force.
    form_.reset();
    SetProgramFolder(previousProgramFolder_);
}

// The new form is built before the assignment destroys the old one, so a reference from an earlier
// call dangles afterwards.
TWinsockRepairForm& WinsockRepairTest::form(int versionCode) {
    form_ = std::make_unique<TWinsockRepairForm>(nullptr, versionCode);
    form_->show();
    return *form_;
}

TWinsockRepairForm& WinsockRepairTest::form() {
    // After form(3), say, this keeps returning that form, and rules() follows its code rather than
    // the running release.
    return form_ ? *form_ : form(WindowsVersionCode());
}

void WinsockRepairTest::importStockSettings() {
    importRegistryScripts(rules().registryScripts, programFolder);
}

void WinsockRepairTest::press(const char* button) {
    testsupport::click(testsupport::requireControl(form().hwnd(), button));
}

void WinsockRepairTest::expectBoxes(const std::vector<ExpectedBox>& expected) {
    const auto& calls = answers.calls();
    // A wrong count returns here, which keeps calls[i] below in range; the calling test still goes
    // on.
    ASSERT_EQ(calls.size(), expected.size()) << testing::PrintToString(answers.texts());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(calls[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(calls[i].flags, expected[i].flags) << "box " << i;
    }
}

bool WinsockRepairTest::in98Mode() {
    // Codes 0 to 3 qualify; -1 passes the first comparison and is turned away by the second.
    return WindowsVersionCode() <= 3 && WindowsVersionCode() >= 0;
}

} // namespace winsocktests
