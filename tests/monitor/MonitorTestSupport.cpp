#include "MonitorTestSupport.h"

#include "components/ActiveMonitorNames.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// One list for the whole process, so only one RecordingMainWindow may exist at a time.
std::vector<RecordingMainWindow::Message>& receivedMessages() {
    static std::vector<RecordingMainWindow::Message> messages;
    return messages;
}

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER)
        receivedMessages().push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Creates the key if the user has none yet. The caller closes the handle.
HKEY openRunKey(REGSAM access) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, userRunKeyPath, 0, nullptr, 0, access, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot open the Run key");
    return key;
}

} // namespace

std::optional<std::string> readRunValue() {
    const HKEY key = openRunKey(KEY_QUERY_VALUE);
    char data[1024] = {};
    // Registry strings may be stored without a terminating zero; the byte held back from the
    // zeroed buffer always supplies one.
    DWORD size = sizeof data - 1;
    const LONG result =
        RegQueryValueExA(key, activeMonitorRunValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

void writeRunValue(const std::string& data) {
    const HKEY key = openRunKey(KEY_SET_VALUE);
    // The stored size counts the terminating zero, hence the one added.
    RegSetValueExA(key, activeMonitorRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
}

void deleteRunValue() {
    const HKEY key = openRunKey(KEY_SET_VALUE);
    RegDeleteValueA(key, activeMonitorRunValue);
    RegCloseKey(key);
}

// The initialiser runs before the body, so the value is read before it is deleted.
RunValueGuard::RunValueGuard() : saved_(readRunValue()) { deleteRunValue(); }

// An empty saved_ means there was no value before, so one written during the test is removed.
RunValueGuard::~RunValueGuard() {
    if (saved_)
        writeRunValue(*saved_);
    else
        deleteRunValue();
}

RecordingMainWindow::RecordingMainWindow() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    // A window class stays registered until the process ends, so only the first instance registers
    // it.
    if (!GetClassInfoA(instance, mainWindowClass, &existing)) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = recordingProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = mainWindowClass;
        RegisterClassA(&windowClass);
    }
    receivedMessages().clear();
    hwnd_ = CreateWindowExA(0, mainWindowClass, "test main window", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            instance, nullptr);
}

RecordingMainWindow::~RecordingMainWindow() {
    DestroyWindow(hwnd_);
    receivedMessages().clear();
}

std::vector<RecordingMainWindow::Message> RecordingMainWindow::userMessages() {
    // Posted messages reach recordingProc only when they are dispatched, so the queue is emptied
    // before the list is copied.
    pumpMessages();
    return receivedMessages();
}

void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void writeStandInMainProgram(const std::string& folder) {
    const HRSRC resource = FindResourceA(nullptr, "STAND_IN_EXE", RT_RCDATA);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        throw std::runtime_error("the stand-in resource is missing");
    std::ofstream out(folder + mainProgramFileName, std::ios::binary);
    out.write(static_cast<const char*>(bytes), SizeofResource(nullptr, resource));
}

std::optional<std::string> waitForStandInCommandLine(const std::string& folder, DWORD timeoutMs) {
    const std::string file = folder + "commandline.txt";
    const DWORD start = GetTickCount();
    do {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            // An empty file counts as not written yet and is tried again until the time is up.
            if (!text.str().empty())
                return text.str();
        }
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return std::nullopt;
}

std::string copyMonitorProgram(const std::string& folder) {
    const char* dist = std::getenv("VARNHOLT_DIST");
    if (dist == nullptr)
        throw std::runtime_error("VARNHOLT_DIST is not set");
    const std::string source = std::string(dist) + activeMonitorFileName;
    const std::string target = folder + activeMonitorFileName;
    // FALSE lets the copy replace a file already there.
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy " + source);
    return target;
}
