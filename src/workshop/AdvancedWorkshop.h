#pragma once
// The main window's hold on the Advanced Workshop window, made and embedded in one
// call. The window's own header stays out of the main window's.
#include <windows.h>

#include <functional>
#include <memory>

#include "workshop/WorkshopQuarantine.h"

struct AdvancedFormOptions;
struct SettingsRecord;
class TAdvancedForm;
namespace ui {
class Panel;
}

struct AdvancedFormDeleter {
    void operator()(TAdvancedForm* form) const;
};
using AdvancedFormOwner = std::unique_ptr<TAdvancedForm, AdvancedFormDeleter>;

// Changes what the window works on before it is made (tests: a system of their own);
// unset, the window works on this computer.
using AdvancedFormSetup = std::function<void(AdvancedFormOptions&)>;

// Makes the window over the computer's own registry and folders with every check,
// owned by owner, and embeds it in the panel: borderless, filling it, its pages visited
// and the system scanned. Its repairs keep their backups in the quarantine;
// setChangingSystem is raised while the window changes the system.
AdvancedFormOwner embedAdvancedWorkshop(const SettingsRecord& settings, HWND owner, ui::Panel& panel,
                                        WorkshopQuarantine quarantine,
                                        std::function<void(bool changing)> setChangingSystem,
                                        const AdvancedFormSetup& setup = {});
