// The scan benchmark under Wine: the custom scan of a generated tree through the real
// window, virus scanner on, with the thread count the machine gives and with one
// thread, and the parts of it measured alone, so that the report shows where the time
// goes. Prints one "name seconds files bytes found" line each.
//   scan_bench DATA_DIR CORPUS_FOLDER [--scan-only THREADS]
// --scan-only runs one scan alone with the given ScanThreads (0: the machine's count),
// for a trace of its calls to the Wine server (wineserver -f -d1); the difference of
// two such traces over trees of different sizes gives the calls per file.
// DATA_DIR holds database.txt and patterns.txt (texts of Varnholt.db and Varnholt.db2).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../../tests/scanner/ScanTestWindow.h"
#include "../../tests/scanner/WindowWatch.h"
#include "components/RecurseDir.h"
#include "scanner/WalkedFileRead.h"
#include "settings/IniFile.h"
#include "signatures/FileChecksum.h"
#include "signatures/VirusFileScan.h"
#include "signatures/VirusPatternFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::int64_t fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void report(const char* name, double seconds, long files, std::int64_t bytes, long found) {
    std::printf("%s %.3f %ld %lld %ld\n", name, seconds, files, static_cast<long long>(bytes), found);
    std::fflush(stdout);
}

struct Corpus {
    std::string folder;
    std::int64_t bytes = 0;
};

// Walks the corpus once, handing each file to work; reports the time.
template <typename Work>
void measureWalk(const char* name, const Corpus& corpus, Work work) {
    TRecurseDir walk;
    walk.Directory = corpus.folder;
    long files = 0, found = 0;
    walk.OnFileFound = [&](const std::string& path) {
        ++files;
        found += work(path) ? 1 : 0;
    };
    const double start = now();
    walk.Execute();
    report(name, now() - start, files, corpus.bytes, found);
}

bool startsWith(LPARAM text, const std::string& prefix) {
    return std::string(reinterpret_cast<const char*>(text)).rfind(prefix, 0) == 0;
}

// The whole custom scan as the user runs it: the walk, then the registry search (the
// four limited subtrees). The walk is timed from the walker's first file, as the scan
// hands it on, to the search's first key on the current-object line, so the access
// grants of the scan's start and end stay out of it. The current-object line cannot
// mark the start: it is paced (painted only when due), so the first file it shows may
// come well after the walk began. threads 0 leaves the thread count to the machine.
void measureScan(ScanTestWindow& window, const std::string& corpus, int threads, const std::string& suffix) {
    {
        IniFile settings(window.programFolder.withSlash() + "Varnholt.ini");
        if (threads > 0)
            settings.writeInteger("Scan", "ScanThreads", threads);
        else
            settings.deleteKey("Scan", "ScanThreads");
    }
    testsupport::DialogAnswers dialogs;
    dialogs.choose(corpus);
    SendMessageA(testsupport::requireControl(window.hwnd(), "lblSelect"), BM_CLICK, 0, 0);
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    double walkStart = 0, searchStart = 0;
    TRecurseDir& walker = window.driver->RecurseDir;
    const auto scanFileFound = walker.OnFileFound;
    walker.OnFileFound = [&walkStart, &scanFileFound](const std::string& path) {
        if (!walkStart)
            walkStart = now();
        scanFileFound(path);
    };
    scantest::WindowWatch times(
        window.control("lblCurrentFile"),
        [](UINT message, WPARAM, LPARAM text) { return message == WM_SETTEXT && startsWith(text, "HKEY_"); },
        [&searchStart] { searchStart = now(); });
    const double start = now();
    SendMessageA(window.control("btnNext"), BM_CLICK, 0, 0);
    const double end = now();
    walker.OnFileFound = scanFileFound;
    const long found = window.counter("lblNO");
    const long scanned = window.counter("lblOS");
    SendMessageA(window.control("btnStop"), BM_CLICK, 0, 0); // back to the start page
    if (!walkStart || !searchStart)
        std::fprintf(stderr, "scan-walk%s: %s not seen, the scan's %s stands in\n", suffix.c_str(),
                     walkStart ? "the search's first key" : "the walker's first file", walkStart ? "end" : "start");
    report(("scan-walk" + suffix).c_str(), (searchStart ? searchStart : end) - (walkStart ? walkStart : start),
           scanned, 0, found);
    report(("scan-registry" + suffix).c_str(), searchStart ? end - searchStart : 0, 0, 0, 0);
    report(("scan-whole" + suffix).c_str(), end - start, scanned, 0, found);
}

} // namespace

int main(int argc, char** argv) {
    const bool scanOnly = argc == 5 && std::string(argv[3]) == "--scan-only";
    if (argc != 3 && !scanOnly) {
        std::fprintf(stderr, "usage: scan_bench DATA_DIR CORPUS_FOLDER [--scan-only THREADS]\n");
        return 2;
    }
    const std::string data = argv[1];
    Corpus corpus{argv[2]};
    {
        TRecurseDir walk;
        walk.Directory = corpus.folder;
        walk.OnFileFound = [&corpus](const std::string& path) { corpus.bytes += fileSize(path); };
        walk.Execute();
    }
    const VirusPatternList patternList = splitVirusPatternText(readText(data + "\\patterns.txt"));
    std::vector<std::string> patternLines;
    for (std::size_t i = 0; i < patternList.names.size(); ++i)
        patternLines.push_back(patternList.names[i] + "=" + patternList.patterns[i]);

    double start = now();
    ScanTestWindow window(readText(data + "\\database.txt"), patternLines);
    report("load", now() - start, 0, 0, static_cast<long>(window.signatures.VirusIDs.size()));

    window.chkEnableVirusScanner.setChecked(true);
    window.chkDeepScanReg.setChecked(false);
    if (scanOnly) {
        measureScan(window, corpus.folder, std::atoi(argv[4]), "");
        return 0;
    }

    // The parts alone.
    measureWalk("walk", corpus, [](const std::string&) { return false; });
    // What Wine charges for opening and closing each file, nothing read.
    measureWalk("open-close", corpus, [](const std::string& path) {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        const bool opened = file != INVALID_HANDLE_VALUE;
        if (opened)
            CloseHandle(file);
        return opened;
    });
    measureWalk("checksum", corpus, [](const std::string& path) { return FileChecksum(path).size() == 32; });
    VirusPatterns patterns;
    patterns.VirusNames = patternList.names;
    patterns.VirusPatternMatcher.compile(patternList.patterns);
    measureWalk("patterns", corpus, [&patterns](const std::string& path) {
        return ScanFileForViruses(patterns, path) >= 1;
    });
    // What the scan does with each file: one read for the checksum and the patterns.
    WalkedFileReader reader(patterns);
    measureWalk("read-once", corpus, [&reader](const std::string& path) {
        return reader.read(path, true).virusPattern >= 1;
    });

    measureScan(window, corpus.folder, 1, "-1");
    measureScan(window, corpus.folder, 0, "");
    return 0;
}
