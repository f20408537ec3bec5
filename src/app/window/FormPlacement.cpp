/*
 * Reads and writes the main window's position and the registered check boxes through an IniFile
 * opened anew in each call. setFile and storeCheckBox have to come before restore; while no file
 * name is set, restore and save do nothing. The boxes are held by pointer, so they must still
 * exist at the last save.
 */
#include "app/window/FormPlacement.h"

#include "settings/IniFile.h"
#include "settings/SettingsRecord.h"

namespace {

constexpr const char* leftKey = "MainFormLeft";
constexpr const char* topKey = "MainFormTop";
constexpr const char* stateKey = "MainFormState"; // 0 normal, 1 minimised

} // namespace

void FormPlacement::storeCheckBox(std::string key, ui::CheckBox& box) {
    checkBoxes_.push_back({std::move(key), &box});
}

void FormPlacement::restore(HWND window) const {
    if (file_.empty())
        return;
    const IniFile file(file_);
    // Done before the position tests, so the boxes come back even when the position is missing or
    // refused. A missing key leaves the box as it is.
    for (const StoredCheckBox& stored : checkBoxes_)
        stored.box->setChecked(file.readBool(settingsSection, stored.key, stored.box->checked()));
    if (!file.valueExists(settingsSection, leftKey) || !file.valueExists(settingsSection, topKey))
        return;
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = file.readInteger(settingsSection, leftKey, frame.left);
    const int y = file.readInteger(settingsSection, topKey, frame.top);
    RECT workArea;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    // With a work area from 0 to 1024 and a width of 804, x = 220 just fits and x = 221 is
    // refused, which leaves the window where it is.
    if (x < workArea.left || y < workArea.top || x + width > workArea.right || y + height > workArea.bottom)
        return;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPlacement::save(HWND window, bool minimised) const {
    if (file_.empty())
        return;
    IniFile file(file_);
    for (const StoredCheckBox& stored : checkBoxes_)
        file.writeBool(settingsSection, stored.key, stored.box->checked());
    // The main window is hidden, never iconic, while the program is minimised, so its
    // rectangle is always the place it returns to.
    RECT frame;
    GetWindowRect(window, &frame);
    file.writeInteger(settingsSection, leftKey, frame.left);
    file.writeInteger(settingsSection, topKey, frame.top);
    file.writeInteger(settingsSection, stateKey, minimised ? 1 : 0);
}
