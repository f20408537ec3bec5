#include "protection/HardeningSettings.h"

#include "protection/KillBits.h"
#include "protection/MessengerService.h"

// The box's click covers both its change and its click: the kill bits are written once
// per toggle, so a failing entry warns once.
HardeningSettings::HardeningSettings(HardeningControls controls, const std::vector<std::string>& maliciousActiveX)
    : controls_(controls), maliciousActiveX_(maliciousActiveX) {
    controls_.chkAutoKillActiveX.onClick = [this] { chkAutoKillActiveXChange(); };
    controls_.chkBlockIP2IP.onClick = [this] { chkBlockIP2IPChange(); };
}

void HardeningSettings::chkAutoKillActiveXChange() {
    SetKillBits(controls_.chkAutoKillActiveX.checked(), maliciousActiveX_);
}

void HardeningSettings::chkBlockIP2IPChange() { SetMessengerBlocked(controls_.chkBlockIP2IP.checked()); }
