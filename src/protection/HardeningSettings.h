#pragma once
// The kill-bit and messenger boxes of the Settings page, each acting on Windows when it
// is clicked (and, for the messenger, whenever the settings are shown).
#include "ui/CheckBox.h"

#include <string>
#include <vector>

struct HardeningControls {
    ui::CheckBox& chkAutoKillActiveX; // "Set the "kill-bit" for malicious ActiveX controls"
    ui::CheckBox& chkBlockIP2IP;      // "Block messenger IP2IP spam"
};

class HardeningSettings {
public:
    // maliciousActiveX: the kill-bit key paths of the signature database; the list must
    // outlive this object.
    HardeningSettings(HardeningControls controls, const std::vector<std::string>& maliciousActiveX);

    // SetKillBits as the box says.
    void chkAutoKillActiveXChange();
    // Stops the Messenger service when ticked, starts it otherwise.
    void chkBlockIP2IPChange();

private:
    HardeningControls controls_;
    const std::vector<std::string>& maliciousActiveX_;
};
