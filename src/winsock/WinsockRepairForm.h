#pragma once
// The Winsock repair tool: a modal dialog that backs up, restores, diagnoses and
// repairs the Windows socket settings of the running release.
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "winsock/WinsockRules.h"

#include <optional>
#include <string>

// Creates the tool, shows it modal to the top-level window of owner until it is
// closed, and destroys it.
void ShowWinsockRepairTool(HWND owner);

class TWinsockRepairForm : public ui::Form {
public:
    // versionCode: the release as WindowsVersionCode classifies it.
    TWinsockRepairForm(HWND owner, int versionCode);

    // Shows the window with its owner disabled until it is closed.
    void showModal();

    void btnBackupClick();
    void btnRestoreClick();
    void btnDiagnoseClick();
    void btnRepairClick();
    void btnExitClick() { close(); }

    // Nothing on a release without a Winsock path (its four commands are disabled).
    const std::optional<WinsockRules>& rules() const { return rules_; }

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void checkSettings(bool diagnose);
    bool& forceFlag();
    void showStatus(const std::string& status);
    void askForRestart();

    HWND owner_;
    std::optional<WinsockRules> rules_;
    bool forceNtRepair_ = false;
    bool force9xRepair_ = false;
    bool closed_ = false;

    ui::Label lblOSCaption;
    ui::Label lblInstructions;

public:
    ui::Label lblOS;
    ui::Label lblStatus;
    ui::ImageButton btnBackup;
    ui::ImageButton btnRestore;
    ui::ImageButton btnDiagnose;
    ui::ImageButton btnRepair;
    ui::ImageButton btnExit;
};
