#pragma once
// The workshop window over a sandboxed system: test keys for the registry roots, a
// temp Windows folder, a hosts file and a placement key of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "WorkshopSandbox.h"
#include "settings/SettingsRecord.h"
#include "support/RegistryTestKey.h"
#include "workshop/AdvancedForm.h"
#include "workshop/checks/BrowserStartChecks.h"

class WorkshopWindowTest : public testing::Test {
protected:
    WorkshopWindowTest();

    // Makes the window (not shown).
    TAdvancedForm& makeForm();
    // Makes the window and shows it: every page is visited, then the Scan page scans.
    TAdvancedForm& showForm();

    std::vector<std::string> reportLines() const;
    int lineIndex(const std::string& text) const;
    std::string hostsText() const;

    WorkshopSandbox sandbox;
    SettingsRecord settings;
    testsupport::RegistryTestKey placement{"workshop-placement"};
    std::string hostsPath;
    std::function<void(HWND)> openWinsockRepair;
    // What the window is told while it changes the system itself.
    std::function<void(bool changing)> setChangingSystem;
    std::vector<ScanCheck> checks = browserStartChecks();
    std::unique_ptr<TAdvancedForm> form;
};

// Closes the Notepad window the shell opens for a saved file, once it shows; nothing
// when the system has no program for the file.
void closeNotepadShowing(const std::string& file);

// Answers the next input box (the modal "Delete Service" question) from a timer that
// fires inside its loop: types the text and presses OK, or presses Cancel.
void answerNextInputQuery(std::optional<std::string> text);
