#pragma once
// A main window on a program folder of its own, made and destroyed as the program does,
// with the user's Run value of the program kept aside while the test runs. Its Advanced
// Workshop works on a system of the test's own.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "app/window/ApplicationWindow.h"
#include "WorkshopTestSystem.h"
#include "app/window/MainForm.h"
#include "support/TempFolder.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file holds `ini` (the update server is always one that refuses).
    void writeSettings(const std::string& ini);
    TKestrumMainForm& create(const std::string& commandLine = "Varnholt.exe");
    // Destroys the window as the end of the program does.
    void destroy();
    HWND control(const std::string& name) const;
    std::string settingsText() const;

    testsupport::TempFolder folder;
    WorkshopTestSystem workshopSystem;
    std::unique_ptr<ApplicationWindow> application;
    std::unique_ptr<TKestrumMainForm> form;

private:
    std::optional<std::string> savedRunValue_;
};

// The data of the Run value "Varnholt", if there is one.
std::optional<std::string> runValue();
void setRunValue(const std::optional<std::string>& data);
