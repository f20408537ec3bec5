// How a scan starts, stops and ends, seen from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "WindowWatch.h"
#include "signatures/FileChecksum.h"
#include "support/ChildProcess.h"
#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

using testsupport::click;
using testsupport::isVisible;
using testsupport::windowText;

// The same closing text is expected when the one trace found is on the ignore list, so both end
// tests compare against it.
constexpr const char* congratulations = "Congratulations, no spyware was found on your computer!";

// Findings are the rows at level 1 of the results tree. The rows above them, which group the
// findings by threat, are left out, so an empty result means that nothing was reported. Texts come
// back in the order the tree shows them.
std::vector<std::string> findingTexts(const ScanTestWindow& window) {
    std::vector<std::string> texts;
    for (const auto& row : testsupport::treeRows(window.reportTree()))
        if (row.level == 1)
            texts.push_back(row.text);
    return texts;
}

// The refusal has to come before the scan touches anything: no scan is counted, no page is
// changed, process blocking is not requested and the navigation stays enabled.
TEST(ScanStartTest, ACustomScanWithoutAFolderOnlyWarns) {
    ScanTestWindow window("");
    click(window.control("chkSelect"));
    // The answer is set up before the click, because the box opens while the click is still being
    // handled.
    testsupport::MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    click(window.control("btnNext"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Please choose a path to scan first.");
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
    EXPECT_EQ(boxes.calls()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(window.statistics.TotalScans, 0);
    EXPECT_TRUE(window.pagesShown.empty());
    EXPECT_TRUE(window.blockAllProcesses.empty());
    EXPECT_TRUE(window.navigationEnabled);
}

// An error that ends a scan goes on to the application's handler, and the monitor no
// longer blocks the programs started afterwards.
TEST(ScanStartTest, AScanEndedByAnErrorStopsBlockingProcesses) {
    ScanTestWindow window("");
    // The hook runs in the middle of the scan, after blocking was switched on, which makes it a
    // place to let the scan fail.
    window.whenStatisticsShown = [] { throw std::runtime_error("statistics"); };
    // Calling the handler directly lets the exception reach EXPECT_THROW without crossing a window
    // procedure on its way.
    EXPECT_THROW(window.driver->btnNextClick(), std::runtime_error);
    // The true comes from the start of the scan and the false from its clean-up while the
    // exception passes through. A lone true would mean that new programs stay blocked.
    EXPECT_EQ(window.blockAllProcesses, (std::vector<bool>{true, false}));
}

TEST(ScanStartTest, BrowseSelectsTheCustomScanAndKeepsTheChosenFolder) {
    ScanTestWindow window("");
    testsupport::DialogAnswers dialogs;
    // The answers are used up in order: the first dialog is cancelled, the second returns the
    // folder.
    dialogs.cancel().choose("C:\\Chosen Folder");
    click(window.control("lblSelect"));
    EXPECT_TRUE(testsupport::isChecked(window.control("chkSelect")));
    EXPECT_FALSE(testsupport::isChecked(window.control("chkQuick")));
    // Cancelling leaves the folder empty, yet the choice has already moved from the quick to the
    // custom scan.
    EXPECT_EQ(window.driver->state.CustomScanFolder, "");
    click(window.control("lblSelect"));
    EXPECT_EQ(window.driver->state.CustomScanFolder, "C:\\Chosen Folder");
    EXPECT_EQ(windowText(window.control("edtScanFolder")), "C:\\Chosen Folder");
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::Folder);
    EXPECT_EQ(dialogs.calls()[0].options.title, "Choose Path to Scan");
}

TEST(ScanEndTest, NothingFoundCongratulatesAndLeadsBackToTheStartPage) {
    testsupport::TempFolder empty;
    // The one signature names a folder that does not exist, so the scan has something to look for
    // but nothing to find.
    ScanTestWindow window("[Folders]\r\nScan.Absent,info,%ProgramFilesDir%\\Varnholt Scan Absent\r\n");
    testsupport::MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    click(window.control("btnNext"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, congratulations);
    EXPECT_EQ(boxes.calls()[0].caption, "No Spyware");
    EXPECT_EQ(boxes.calls()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(isVisible(window.control("btnStop2")));
    EXPECT_FALSE(isVisible(window.control("btnStop3")));
    // The end of the scan does not give the navigation back. It stays disabled until btnStop2 is
    // clicked below.
    EXPECT_FALSE(window.navigationEnabled);
    // The elapsed time differs from run to run, so just the colon of a time is looked for.
    EXPECT_NE(windowText(window.control("lblTimeElapsed")).find(':'), std::string::npos);

    click(window.control("btnStop2"));
    // Page 6 is "Scanning", shown at the start, and page 0 is "ScanNow", shown by the click on
    // btnStop2.
    EXPECT_EQ(window.pagesShown, (std::vector<int>{6, 0}));
    EXPECT_TRUE(window.navigationEnabled);
    EXPECT_TRUE(isVisible(window.control("btnStop")));
    EXPECT_FALSE(isVisible(window.control("btnStop2")));
}

TEST(ScanEndTest, AnIgnoredFolderCountsAsIdentifiedAndIgnoredAndInTheTotal) {
    scantest::PlantedPaths planted;
    const std::string name = scantest::uniqueName("VarnholtScanIgnored");
    const std::string folder = planted.folder(scantest::tempFolder() + "\\" + name);
    // The signature reaches the folder through a placeholder, while the ignore list holds the full
    // path, so the match depends on comparing the expanded path.
    ScanTestWindow window("[Folders]\r\nScan.Ignored,info,%TempDir%\\" + name + "\r\n");
    window.ignoreLists.Folders.insert(folder);
    // Starting from 4 shows that the scan adds to the total: 4 + 1 gives the 5 expected below,
    // where overwriting would give 1.
    window.statistics.ObjectsIgnored = 4;
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    click(window.control("btnNext"));
    EXPECT_EQ(window.counter("lblFolI"), 1);
    EXPECT_EQ(window.counter("lblOR"), 1);
    EXPECT_EQ(window.counter("lblOI"), 1);
    // The ignored folder raises the identified counters lblFolI and lblOR as well as lblOI, but it
    // must not count here or appear in the tree.
    EXPECT_EQ(window.counter("lblNO"), 0);
    EXPECT_EQ(window.statistics.ObjectsIgnored, 5);
    EXPECT_TRUE(findingTexts(window).empty());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{congratulations});
}

TEST(ScanStopTest, StoppingAQuickScanAmongTheProcessesSkipsTheRestWithoutAMessage) {
    testsupport::RegistryTestKey key("scan");
    key.setString("Present", "", "Tool");
    const std::string classId = scantest::uniqueClassId(3);
    scantest::PlantedClassesKey classKey("CLSID\\" + classId);
    testsupport::TempFolder empty;
    // Both entries match something planted above, so an empty tree after the stop proves that the
    // registry was not searched, not that there was nothing to find.
    ScanTestWindow window("[Registry]\r\nScan.Key,info," + key.path() + "\\Tool\r\n"
                          "[RegistryDeep]\r\nScan.Deep,info," + classId + "\r\n");
    window.chkDeepScanReg.setChecked(false);
    testsupport::MessageBoxAnswers boxes;
    {
        // Stopped as the process phase shows its title: the lines of single processes
        // are paced and may never show when the phase is quick.
        scantest::WindowWatch stopInPhaseOne(
            window.control("lblCurrentFile"),
            [](UINT message, WPARAM, LPARAM text) {
                // For WM_SETTEXT the LPARAM points to the new text. It can be read as char because
                // the watch is installed with the ANSI functions.
                return message == WM_SETTEXT &&
                       std::string(reinterpret_cast<const char*>(text)) == "Scanning processes in memory...";
            },
            [&window] { SendMessageA(window.control("btnStop"), BM_CLICK, 0, 0); });
        // The scan runs to its end inside this click, so the Stop has to come from within it, sent
        // by the watch while the label changes.
        click(window.control("btnNext"));
        // Without this check a changed title would leave the scan unstopped, and the failures
        // below would not say why.
        EXPECT_TRUE(stopInPhaseOne.fired());
    }
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(windowText(window.control("lblCurrentFile")), "Scan Complete.");
    EXPECT_TRUE(findingTexts(window).empty());  // the registry keys were never looked at
    EXPECT_EQ(window.counter("lblOS"), 0);
    EXPECT_TRUE(isVisible(window.control("btnStop2")));
    EXPECT_FALSE(isVisible(window.control("btnStop")));
    // A stopped scan still counts as a scan, and below it also releases the process blocking.
    EXPECT_EQ(window.statistics.TotalScans, 1);
    EXPECT_EQ(window.blockAllProcesses, (std::vector<bool>{true, false}));

    // The next scan starts afresh and still searches the registry at its end.
    click(window.control("btnStop2"));
    // Browsing to the empty folder also selects the custom scan, so the walk itself contributes no
    // findings.
    testsupport::DialogAnswers dialogs;
    dialogs.choose(empty.path().string());
    click(window.control("lblSelect"));
    click(window.control("btnNext"));
    // The class key is expected twice because the system shows it under both roots. It is found
    // although chkDeepScanReg is unchecked, and the "[Registry]" entry is not among the findings
    // of this custom scan.
    EXPECT_EQ(findingTexts(window),
              (std::vector<std::string>{"Registry key: HKEY_CLASSES_ROOT\\CLSID\\" + classId,
                                        "Registry key: HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\CLSID\\" + classId}));
    EXPECT_EQ(window.statistics.TotalScans, 2);
}

TEST(FullScanTest, WalksTheFixedDrivesAndDoesNotReportAProcessFileTwice) {
    testsupport::ChildProcess child({"sleep"});
    const std::string exe = child.executable();
    const std::string name = exe.substr(exe.rfind('\\') + 1);
    // The running program is listed both as a process and as a file with this checksum, so its
    // file matches twice and the scan has to drop the second match.
    const std::string checksum = FileChecksum(exe);
    const std::string walkedContent = "found by the walk of drive C:";
    scantest::PlantedPaths planted;
    const std::string walked =
        planted.file(scantest::tempFolder() + "\\" + scantest::uniqueName("VarnholtScanWalked") + "\\walked.bin",
                     walkedContent);
    // Scan.Walked names "other.bin" while the planted file is "walked.bin", so that file can be
    // found through its checksum alone.
    ScanTestWindow window("[Processes]\r\nScan.Process,info," + name + "," + checksum + "\r\n"
                          "[Files]\r\nScan.File,info," + name + "," + checksum + "\r\n"
                          "Scan.Walked,info,other.bin," + scantest::md5Of(walkedContent) + "\r\n");
    window.chkDeepScanReg.setChecked(false);
    click(window.control("chkComplete"));
    // No answer is prepared, as a scan with findings is expected to end without a message.
    testsupport::MessageBoxAnswers boxes;
    click(window.control("btnNext"));

    const std::vector<std::string> found = findingTexts(window);
    const auto has = [&found](const std::string& text) {
        return std::find(found.begin(), found.end(), text) != found.end();
    };
    EXPECT_TRUE(has("Process in memory [PID " + std::to_string(child.id()) + "]: " + exe));
    EXPECT_TRUE(has("File: " + walked));
    // The process's file is named by the process finding already. (Other copies of
    // the same program elsewhere on the drive are still found by their checksum.)
    EXPECT_FALSE(has("File: " + exe));
    EXPECT_TRUE(window.driver->state.DriveQueue.empty());
    EXPECT_FALSE(window.driver->state.FullScanRunning);
    // What the drives hold is not known to the test, so this is a lower bound showing that a real
    // walk took place.
    EXPECT_GT(window.counter("lblOS"), 100);
    EXPECT_TRUE(boxes.calls().empty());
}

} // namespace
