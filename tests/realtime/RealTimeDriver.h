#pragma once
// Driving the built "RealTimeMonitor.exe" from outside, as its user would: a copy of it
// in a folder of the test's own, its question answered through the controls' names,
// its list read, and the registry values the tests change put back afterwards.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "components/RegistryKey.h"

inline constexpr const char* userRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The copy of the built monitor in folder (with a trailing backslash).
std::string copyBuiltMonitor(const std::string& folder);

// Wine plays one Windows version per executable name: while this test program runs as
// Windows 98, so does the monitor it starts (for as long as the object lives).
class SameWindowsForTheMonitor {
public:
    SameWindowsForTheMonitor();
    ~SameWindowsForTheMonitor();
    SameWindowsForTheMonitor(const SameWindowsForTheMonitor&) = delete;
    SameWindowsForTheMonitor& operator=(const SameWindowsForTheMonitor&) = delete;

private:
    bool set_ = false;
};

class MonitorProcess {
public:
    // Starts the program with these arguments and waits for its window; with "/start",
    // until it says that it monitors.
    MonitorProcess(const std::string& program, const std::string& arguments = "/start /minimize");
    // Closes the window as a user does and waits for the program to end.
    ~MonitorProcess();
    MonitorProcess(const MonitorProcess&) = delete;
    MonitorProcess& operator=(const MonitorProcess&) = delete;

    HWND window() const { return window_; }
    // The lines of its list, as "time<TAB>what<TAB>decision".
    std::vector<std::string> caughtLines() const;
    // Whether some line holds both texts, waiting up to timeoutMs for it.
    bool waitForLine(const std::string& what, const std::string& decision, DWORD timeoutMs = 10'000) const;
    std::string stateText() const;

private:
    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

// The text of a window of any process.
std::string textOf(HWND window);

// The visible question about an entry whose text holds `about` (case ignored), waiting up to
// timeoutMs; questions about other entries (changes made meanwhile by others) are
// allowed out of the way. nullptr when none came.
HWND waitForQuestion(const std::string& about, DWORD timeoutMs = 10'000);
std::string questionPart(HWND question, const char* controlName);
void answerQuestion(HWND question, bool allow, bool remember = false);

// A registry value of one half put back as it was (type and bytes, or absent) at the end.
class SavedValue {
public:
    SavedValue(HKEY root, std::string path, std::string name, RegistryView view = RegistryView::Native);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    std::optional<RegistryValueData> read() const;
    void write(const RegistryValueData& value) const;
    void writeText(const std::string& text) const;
    void remove() const;

private:
    HKEY root_;
    std::string path_;
    std::string name_;
    RegistryView view_;
    std::optional<RegistryValueData> saved_;
};

// Waits up to timeoutMs for the value to be as wanted.
bool waitForValue(const SavedValue& value, const std::optional<RegistryValueData>& wanted, DWORD timeoutMs = 10'000);
RegistryValueData textValue(const std::string& text);
