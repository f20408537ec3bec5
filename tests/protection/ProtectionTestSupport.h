#pragma once
// Fixtures of the protection tests: programs carried as resources, the registry places
// the protection code writes (kept aside and put back), a window with pages and a
// message pump.
#include "ui/Form.h"
#include "ui/Panel.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// Writes the program stored under the resource name to path.
void writeEmbeddedProgram(const char* resourceName, const std::string& path);

// A registry value of the current user, kept aside for a test: removed at the start,
// its old data back at the end.
class SavedUserValue {
public:
    SavedUserValue(std::string keyPath, std::string valueName);
    ~SavedUserValue();
    SavedUserValue(const SavedUserValue&) = delete;
    SavedUserValue& operator=(const SavedUserValue&) = delete;

    std::optional<std::string> read() const;
    void write(const std::string& data) const;
    void remove() const;

private:
    std::string keyPath_;
    std::string valueName_;
    std::optional<std::string> saved_;
};

// Points ProgramFolder() at a folder for a test and back afterwards.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const std::string& folder);
    ~ProgramFolderOverride();
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

private:
    std::string previous_;
};

// A form standing in for the main window, with two white pages of 600 x 501.
class PageHost : public ui::Form {
public:
    PageHost();
    ui::Panel startPage{*this, "ScanNow", {0, 0, 600, 501}, RGB(255, 255, 255)};
    ui::Panel secondPage{*this, "ActiveMonitoring", {0, 0, 600, 501}, RGB(255, 255, 255)};
};

// Dispatches messages until done() is true or the time is up; answers done().
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
