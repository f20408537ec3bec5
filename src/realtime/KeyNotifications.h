#pragma once
// Registry change notifications on the NT family: one event per watched key, signalled
// by the system when a value or subkey of it changes (RegNotifyChangeKeyValue,
// asynchronous). The 95 family has no such notifications; there the monitor compares
// every second. The function is found at run time, so the program loads on Windows 95.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "components/RegistryKey.h"
#include "components/WinHandle.h"

struct NotifiedKey {
    HKEY root;
    std::string path;
    bool subtree = false;  // also changes in the keys below it
    RegistryView view = RegistryView::Native;
};

class KeyNotifications {
public:
    // Whether this system has them: the NT family, with the function present.
    static bool available();

    explicit KeyNotifications(std::vector<NotifiedKey> keys);
    KeyNotifications(const KeyNotifications&) = delete;
    KeyNotifications& operator=(const KeyNotifications&) = delete;

    // Every key's event, in the order of the keys, for a wait; an event of a key that is
    // not there (yet) is never signalled.
    const std::vector<HANDLE>& events() const { return handles_; }
    // Whether key i may have changed since the last call: its event fired (it is armed
    // again), a key that was not there has appeared (it is watched from now on), or the
    // system has no notifications, so every key must be compared.
    bool changed(std::size_t i);
    // Whether key i is watched by the system (otherwise the caller compares it every second).
    bool watched(std::size_t i) const { return armed_[i]; }

private:
    bool arm(std::size_t i);

    std::vector<NotifiedKey> keys_;
    std::vector<UniqueHandle> events_;
    std::vector<HANDLE> handles_;
    std::vector<std::optional<RegistryKey>> opened_;
    std::vector<bool> armed_;
};
