#include "RealTimeDriver.h"

#include "components/AsciiCase.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"
#include "realtime/QuestionForm.h"
#include "support/UiWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

template <class Done>
bool waitUntil(Done done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
}

HWND visibleQuestion() {
    const HWND question = FindWindowA(questionWindowClass, nullptr);
    return question && IsWindowVisible(question) ? question : nullptr;
}

} // namespace

std::string copyBuiltMonitor(const std::string& folder) {
    const char* dist = std::getenv("VARNHOLT_DIST");
    const std::string built = std::string(dist ? dist : "") + realTimeMonitorFileName;
    const std::string copy = folder + realTimeMonitorFileName;
    if (!CopyFileA(built.c_str(), copy.c_str(), FALSE))
        throw std::runtime_error("cannot copy " + built);
    return copy;
}

namespace {

const std::string monitorDefaults = std::string("Software\\Wine\\AppDefaults\\") + realTimeMonitorFileName;

} // namespace

SameWindowsForTheMonitor::SameWindowsForTheMonitor() {
    if ((GetVersion() & 0x80000000) == 0)
        return;
    RegistryKey::create(HKEY_CURRENT_USER, monitorDefaults, KEY_SET_VALUE).writeText("Version", "win98");
    set_ = true;
}

SameWindowsForTheMonitor::~SameWindowsForTheMonitor() {
    if (set_)
        DeleteRegistryTree(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults", realTimeMonitorFileName);
}

std::string textOf(HWND window) {
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(2 * (static_cast<std::size_t>(length > 0 ? length : 0) + 1), '\0');
    const auto copied = SendMessageA(window, WM_GETTEXT, text.size() / 2, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

MonitorProcess::MonitorProcess(const std::string& program, const std::string& arguments) {
    EXPECT_EQ(FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption), nullptr) << "a monitor runs already";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + program + "\" " + arguments;
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info_))
        throw std::runtime_error("cannot start " + program);
    CloseHandle(info_.hThread);
    waitUntil([this] { return (window_ = FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption)) != nullptr; },
              30'000);
    // The window is there before its controls are.
    if (!window_ || !waitUntil([this] { return !stateText().empty(); }, 30'000))
        throw std::runtime_error("the monitor's window did not come");
    if (arguments.find("/start") != std::string::npos &&
        !waitUntil([this] { return stateText() == "Monitoring is on."; }, 30'000))
        throw std::runtime_error("the monitor did not start monitoring");
}

MonitorProcess::~MonitorProcess() {
    if (IsWindow(window_))
        PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 20'000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the monitor did not end when its window was closed";
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
}

std::string MonitorProcess::stateText() const { return textOf(testsupport::findControl(window_, "lblState")); }

std::vector<std::string> MonitorProcess::caughtLines() const {
    std::vector<std::string> lines;
    const HWND list = testsupport::findControl(window_, "lstCaught");
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0)
            continue;
        std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.data()));
        std::string line(2 * wide.size() + 1, '\0');
        const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, line.data(), static_cast<int>(line.size()),
                                              nullptr, nullptr);
        line.resize(bytes > 0 ? static_cast<std::size_t>(bytes - 1) : 0);
        lines.push_back(line);
    }
    return lines;
}

bool MonitorProcess::waitForLine(const std::string& what, const std::string& decision, DWORD timeoutMs) const {
    return waitUntil(
        [&] {
            for (const std::string& line : caughtLines()) {
                const auto tab = line.rfind('\t');
                if (line.find(what) != std::string::npos && tab != std::string::npos &&
                    line.substr(tab + 1) == decision)
                    return true;
            }
            return false;
        },
        timeoutMs);
}

HWND waitForQuestion(const std::string& about, DWORD timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            const HWND question = visibleQuestion();
            if (!question)
                return false;
            if (upperAscii(questionPart(question, "memoWhat")).find(upperAscii(about)) != std::string::npos) {
                found = question;
                return true;
            }
            answerQuestion(question, true);
            return false;
        },
        timeoutMs);
    return found;
}

std::string questionPart(HWND question, const char* controlName) {
    return textOf(testsupport::requireControl(question, controlName));
}

void answerQuestion(HWND question, bool allow, bool remember) {
    if (remember)
        testsupport::click(testsupport::requireControl(question, "chkRemember"));
    testsupport::click(testsupport::requireControl(question, allow ? "btnAllow" : "btnDeny"));
}

SavedValue::SavedValue(HKEY root, std::string path, std::string name, RegistryView view)
    : root_(root), path_(std::move(path)), name_(std::move(name)), view_(view), saved_(read()) {}

SavedValue::~SavedValue() {
    if (saved_)
        write(*saved_);
    else
        remove();
}

std::optional<RegistryValueData> SavedValue::read() const {
    return RegistryKey::open(root_, path_, KEY_QUERY_VALUE, view_).readValue(name_);
}

void SavedValue::write(const RegistryValueData& value) const {
    ASSERT_EQ(RegistryKey::create(root_, path_, KEY_SET_VALUE, view_).writeValue(name_, value), ERROR_SUCCESS);
}

void SavedValue::writeText(const std::string& text) const { write(textValue(text)); }

void SavedValue::remove() const { RegistryKey::open(root_, path_, KEY_SET_VALUE, view_).deleteValue(name_); }

bool waitForValue(const SavedValue& value, const std::optional<RegistryValueData>& wanted, DWORD timeoutMs) {
    return waitUntil([&] { return value.read() == wanted; }, timeoutMs);
}

RegistryValueData textValue(const std::string& text) { return {REG_SZ, text + std::string(1, '\0')}; }
