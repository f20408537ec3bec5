#include "WorkshopWindowFixture.h"

#include <fstream>
#include <iterator>

#include "support/UiPump.h"
#include "support/UiWindows.h"

#include <shellapi.h>

WorkshopWindowTest::WorkshopWindowTest()
    : hostsPath(sandbox.folder().write("etc\\hosts", "127.0.0.1 localhost\r\n#127.0.0.1 ads.example\r\n")) {}

TAdvancedForm& WorkshopWindowTest::makeForm() {
    form = std::make_unique<TAdvancedForm>(
        settings, AdvancedFormOptions{.sources = sandbox.sources(),
                                      .checks = checks,
                                      .hostsPath = hostsPath,
                                      .homepageStore = HomepageStore(placement.subkey()),
                                      .setChangingSystem =
                                          [this](bool changing) {
                                              if (setChangingSystem)
                                                  setChangingSystem(changing);
                                          },
                                      .openWinsockRepair = openWinsockRepair});
    return *form;
}

TAdvancedForm& WorkshopWindowTest::showForm() {
    makeForm().FormShow();
    return *form;
}

std::vector<std::string> WorkshopWindowTest::reportLines() const {
    return testsupport::listBoxItems(form->scanPage().Report.hwnd());
}

// Returns the first line that equals the whole text, or -1 when there is none.
int WorkshopWindowTest::lineIndex(const std::string& text) const {
    const auto lines = reportLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return static_cast<int>(i);
    return -1;
}

std::string WorkshopWindowTest::hostsText() const {
    // Binary mode keeps \r\n as it is on disk, so tests can compare the exact bytes.
    std::ifstream file(hostsPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

namespace {

struct NotepadSearch {
    std::string fileName;
    HWND found = nullptr;
};

// The title is searched for the file name rather than compared, as Notepad adds its own words to
// it. FALSE ends the enumeration at the first match.
BOOL CALLBACK findNotepad(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<NotepadSearch*>(parameter);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "Notepad" &&
        testsupport::windowText(window).find(search.fileName) != std::string::npos) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND notepadShowing(const std::string& fileName) {
    NotepadSearch search{fileName};
    EnumWindows(findNotepad, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Passes the answer to the timer procedure, which has no parameter for data of its own. One answer
// can be pending at a time.
std::optional<std::string> pendingInput;

void CALLBACK answerInput(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = testsupport::findTopLevel("TInputQueryForm");
    // Until the box is visible the timer keeps running and the next tick looks again.
    if (!box || !IsWindowVisible(box))
        return;
    // Stopped before the click, so that no later tick answers another box.
    KillTimer(nullptr, timer);
    if (pendingInput) {
        SetWindowTextA(testsupport::requireControl(box, "edtValue"), pendingInput->c_str());
        testsupport::click(testsupport::requireControl(box, "btnOK"));
    } else {
        testsupport::click(testsupport::requireControl(box, "btnCancel"));
    }
}

} // namespace

void closeNotepadShowing(const std::string& file) {
    // Without an association for the file (as in a fresh Wine prefix) nothing opens.
    char program[MAX_PATH] = {};
    // FindExecutableA reports success with a value above 32.
    if (reinterpret_cast<INT_PTR>(FindExecutableA(file.c_str(), nullptr, program)) <= 32)
        return;
    const std::string fileName = file.substr(file.find_last_of('\\') + 1);
    HWND notepad = nullptr;
    // The condition also stores the window it finds. On a timeout ASSERT_TRUE leaves this
    // function, so nothing is posted to a null window.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return (notepad = notepadShowing(fileName)) != nullptr; }, 15000))
        << "no Notepad window showed " << fileName;
    PostMessageA(notepad, WM_CLOSE, 0, 0);
    testsupport::pumpMessagesUntil([&] { return !IsWindow(notepad); }, 10000);
}

void answerNextInputQuery(std::optional<std::string> text) {
    pendingInput = std::move(text);
    // Call this before the action that opens the modal box, since that action does not return
    // until the box is answered.
    SetTimer(nullptr, 0, 50, answerInput);
}
