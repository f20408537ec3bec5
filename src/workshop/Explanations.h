#pragma once
// The explanation texts of the scan's findings (shown by the Scan page's info button):
// a few sentences, a blank line and the action the repair takes, in parentheses.
#include <string>

enum class Explanation {
    ChangedDefault,
    CreatedValue,
    ShellItems,
    HelperObject,
    Toolbar,
    Autostart,
    ControlPanelApplet,
    InternetOptionsPolicy,
    RegistryToolsPolicy,
    ContextMenu,
    ToolsMenuAndButtons,
    AdvancedOptions,
    PlugIns,
    DefaultPrefix,
    BrowserResetFile,
    TrustedZone,
    DownloadedProgramFiles,
    NameResolution,
    Protocols,
    UserStylesheet,
    EarlyLoadedDlls,
    ShellServiceObjects,
    SharedTaskScheduler,
    Services,
};

// The whole text of a label, as the finding's Description carries it.
const std::string& explanationText(Explanation label);
