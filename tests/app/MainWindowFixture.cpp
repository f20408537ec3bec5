#include "MainWindowFixture.h"

#include "components/ProgramFolder.h"
#include "settings/RunEntry.h"
#include "support/UiWindows.h"

std::optional<std::string> runValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, runKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char data[1024] = {};
    DWORD size = sizeof data - 1;
    const bool found = RegQueryValueExA(key, runValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
                       ERROR_SUCCESS;
    RegCloseKey(key);
    if (!found)
        return std::nullopt;
    return std::string(data);
}

void setRunValue(const std::optional<std::string>& data) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, runKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (data)
        RegSetValueExA(key, runValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data->c_str()),
                       static_cast<DWORD>(data->size() + 1));
    else
        RegDeleteValueA(key, runValueName);
    RegCloseKey(key);
}

void MainWindowTest::SetUp() {
    savedRunValue_ = runValue();
    SetProgramFolder(folder.withSlash());
    writeSettings("");
}

void MainWindowTest::TearDown() {
    destroy();
    setRunValue(savedRunValue_);
}

void MainWindowTest::writeSettings(const std::string& ini) {
    folder.write("Varnholt.ini", ini + "\r\n[Update]\r\nServer=http://127.0.0.1:9\r\n");
}

TKestrumMainForm& MainWindowTest::create(const std::string& commandLine) {
    application = std::make_unique<ApplicationWindow>();
    form = std::make_unique<TKestrumMainForm>(CommandLine::parse(commandLine), *application, workshopSystem.setup());
    return *form;
}

void MainWindowTest::destroy() {
    form.reset();
    application.reset();
    // The window's end asks the message loop to stop; no loop runs here.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

HWND MainWindowTest::control(const std::string& name) const { return testsupport::requireControl(form->hwnd(), name); }

std::string MainWindowTest::settingsText() const { return testsupport::readFile(folder.path() / "Varnholt.ini"); }
