#pragma once
// The handlers of the kill-bit and the messenger boxes of the Settings page. Each takes
// over its box's click, which covers both the change and the click of the box.
#include "ui/CheckBox.h"

#include <string_view>
#include <vector>

class KillBitSwitch {
public:
    // maliciousActiveX: the kill-bit key paths of the signature database; the list must
    // outlive this object.
    KillBitSwitch(ui::CheckBox& chkAutoKillActiveX, const std::vector<std::string_view>& maliciousActiveX);

    // SetKillBits as the box says; once per toggle, so a failing entry warns once.
    void chkAutoKillActiveXChange();

private:
    ui::CheckBox& chkAutoKillActiveX_;
    const std::vector<std::string_view>& maliciousActiveX_;
};

class MessengerSwitch {
public:
    explicit MessengerSwitch(ui::CheckBox& chkBlockIP2IP);

    // Stops the Messenger service when ticked, starts it otherwise. ShowSettings runs
    // it too, so the box wins over changes made elsewhere while the program runs.
    void chkBlockIP2IPChange();

private:
    ui::CheckBox& chkBlockIP2IP_;
};
