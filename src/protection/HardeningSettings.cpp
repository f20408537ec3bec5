#include "protection/HardeningSettings.h"

#include "protection/KillBits.h"
#include "protection/MessengerService.h"

KillBitSwitch::KillBitSwitch(ui::CheckBox& chkAutoKillActiveX, const std::vector<std::string_view>& maliciousActiveX)
    : chkAutoKillActiveX_(chkAutoKillActiveX), maliciousActiveX_(maliciousActiveX) {
    chkAutoKillActiveX_.onClick = [this] { chkAutoKillActiveXChange(); };
}

void KillBitSwitch::chkAutoKillActiveXChange() { SetKillBits(chkAutoKillActiveX_.checked(), maliciousActiveX_); }

MessengerSwitch::MessengerSwitch(ui::CheckBox& chkBlockIP2IP) : chkBlockIP2IP_(chkBlockIP2IP) {
    chkBlockIP2IP_.onClick = [this] { chkBlockIP2IPChange(); };
}

void MessengerSwitch::chkBlockIP2IPChange() { SetMessengerBlocked(chkBlockIP2IP_.checked()); }
