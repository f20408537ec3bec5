// The walk with reader threads: the same findings, in the same order, the same counters
// and the same saved results as the walk that reads every file itself, also when some or
// all of the readers cannot be started; and a Stop that ends the readers before it returns.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "WindowWatch.h"
#include "components/Threads.h"
#include "settings/IniFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

const std::string namedContent = "named spyware file";
const std::string summedContent = "spyware known by its checksum";
const std::string infectedContent = "a file with a known virus checksum";
const std::string patternMarker = "VARNHOLT-THREADED-PATTERN";

std::string database() {
    return "[Files]\r\n"
           "Threaded.Named,info,byname.exe," + scantest::md5Of(namedContent) + "\r\n"
           "Threaded.Summed,info,%SystemDir%\\summed.exe," + scantest::md5Of(summedContent) + "\r\n"
           "[Wildcards]\r\n"
           "Threaded.Toolbar,info,toolbar?.dll\r\n"
           "[Virus]\r\n"
           "Threaded.Virus.Sum," + scantest::md5Of(infectedContent) + "\r\n";
}

std::vector<std::string> patterns() { return {"Threaded.Virus.Pattern=" + scantest::hexOf(patternMarker)}; }

const std::vector<std::string> counterPanels = {"lblRP", "lblOS", "lblOR", "lblNO", "lblOI",
                                                "lblPI", "lblFI", "lblFolI", "lblRI"};

int processThreads() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

class ThreadedScanTest : public testing::Test {
protected:
    ThreadedScanTest() : window(database(), patterns()) {
        window.chkDeepScanReg.setChecked(false);
        window.chkEnableVirusScanner.setChecked(true);
        window.chkFullReport.setChecked(true);
    }

    void setScanThreads(int threads) {
        IniFile settings(window.programFolder.withSlash() + "Varnholt.ini");
        if (threads > 0)
            settings.writeInteger("Scan", "ScanThreads", threads);
        else
            settings.deleteKey("Scan", "ScanThreads");
    }

    void scan(const std::string& folder) {
        testsupport::DialogAnswers dialogs;
        dialogs.choose(folder);
        testsupport::click(window.control("lblSelect"));
        testsupport::MessageBoxAnswers boxes;
        boxes.answerOthersWith(IDOK);
        testsupport::click(window.control("btnNext"));
    }

    // Everything a scan leaves: the results tree as shown, the nine counters and, after
    // Cancel on the Report page, "Scan.dat".
    struct Outcome {
        std::vector<std::string> rows;
        std::vector<int> counters;
        std::string savedScan;
        bool operator==(const Outcome&) const = default;
    };

    Outcome scanOutcome(const std::string& folder) {
        scan(folder);
        Outcome outcome;
        for (const auto& row : testsupport::treeRows(window.reportTree()))
            outcome.rows.push_back(std::to_string(row.level) + " " + row.text);
        for (const std::string& panel : counterPanels)
            outcome.counters.push_back(window.counter(panel));
        testsupport::click(window.control("btnStop3")); // on to the Report page
        testsupport::MessageBoxAnswers boxes;
        boxes.answerOthersWith(IDYES);
        testsupport::click(window.control("btnCancel"));
        outcome.savedScan = testsupport::readFile(window.programFolder.withSlash() + "Scan.dat");
        return outcome;
    }

    ScanTestWindow window;
};

TEST_F(ThreadedScanTest, ReaderThreadsAlsoFewerThanAskedForGiveTheFindingsOrderSavedResultsAndCountersOfTheOneThreadWalk) {
    // Every kind of file match, spread over folders among plain files, executables,
    // files of several read blocks and an empty one; one match is on the ignore list.
    const std::string tree = window.programFolder.withSlash() + "tree\\";
    std::string ignored;
    for (int folder = 0; folder < 6; ++folder) {
        const std::string here = "tree\\folder" + std::to_string(folder) + "\\";
        for (int file = 0; file < 30; ++file) {
            const std::string name = here + "plain" + std::to_string(file);
            if (file % 7 == 0)
                window.programFolder.write(name + ".exe", scantest::executableImageWith("clean " + name));
            else
                window.programFolder.write(name + ".txt", "content of " + name);
        }
        window.programFolder.write(here + "byname.exe", namedContent);
        window.programFolder.write(here + "toolbar" + std::to_string(folder) + ".dll", "a plain library");
        window.programFolder.write(here + "copy" + std::to_string(folder) + ".bin", summedContent);
        window.programFolder.write(here + "infected.com", infectedContent);
        window.programFolder.write(here + "patterned.exe", scantest::executableImageWith(patternMarker));
        // The pattern beyond the first read block.
        window.programFolder.write(here + "late.exe",
                                   scantest::executableImageWith(std::string(300 * 1024, 'x') + patternMarker));
        window.programFolder.write(here + "large.dat", std::string(700 * 1024 + folder, 'y'));
        window.programFolder.write(here + "empty.txt", "");
        if (folder == 3)
            ignored = window.programFolder.withSlash() + here + "infected.com";
    }
    window.ignoreLists.Files.insert(ignored);

    setScanThreads(1);
    const Outcome oneThread = scanOutcome(tree);
    setScanThreads(0);
    const Outcome threaded = scanOutcome(tree);
    // Reader threads the system cannot start: one reader, then none at all.
    int starts = 0;
    setThreadStartRefusal([&] { return ++starts > 1; });
    const Outcome oneReader = scanOutcome(tree);
    setThreadStartRefusal([] { return true; });
    const Outcome noReader = scanOutcome(tree);
    setThreadStartRefusal({});

    // Six folders of six findings each, one of them ignored, under four threats.
    EXPECT_EQ(oneThread.rows.size(), 4u + 6 * 6 - 1);
    EXPECT_EQ(oneThread.counters[3], 6 * 6 - 1); // lblNO
    EXPECT_EQ(oneThread.counters[4], 1);         // lblOI
    EXPECT_EQ(threaded, oneThread);
    EXPECT_EQ(threaded.rows, oneThread.rows);
    EXPECT_EQ(threaded.counters, oneThread.counters);
    EXPECT_EQ(threaded.savedScan, oneThread.savedScan);
    EXPECT_EQ(oneReader, oneThread);
    EXPECT_EQ(noReader, oneThread);
}

TEST_F(ThreadedScanTest, StopEndsTheReaderThreadsBeforeItReturns) {
    const std::string tree = window.programFolder.withSlash() + "many\\";
    constexpr int files = 400;
    for (int file = 0; file < files; ++file)
        window.programFolder.write("many\\folder" + std::to_string(file / 50) + "\\file" + std::to_string(file) + ".txt",
                                   std::string(20 * 1024, static_cast<char>('a' + file % 26)));
    setScanThreads(0);
    const int threadsBefore = processThreads();
    int threadsWhileWalking = 0, threadsAfterStop = 0;
    scantest::WindowWatch stopAtFirstFile(
        window.control("lblCurrentFile"),
        [&tree](UINT message, WPARAM, LPARAM text) {
            return message == WM_SETTEXT && std::string(reinterpret_cast<const char*>(text)).rfind(tree, 0) == 0;
        },
        [&] {
            threadsWhileWalking = processThreads();
            SendMessageA(window.control("btnStop"), BM_CLICK, 0, 0);
            threadsAfterStop = processThreads();
        });
    scan(tree);

    ASSERT_TRUE(stopAtFirstFile.fired());
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    if (system.dwNumberOfProcessors > 1) {
        EXPECT_GT(threadsWhileWalking, threadsBefore);
    }
    EXPECT_EQ(threadsAfterStop, threadsBefore);
    EXPECT_LT(window.counter("lblOS"), files);
    EXPECT_TRUE(testsupport::isVisible(window.control("btnStop2")));
}

} // namespace
