#include "realtime/KeyNotifications.h"

#include "components/WindowsFamily.h"

namespace {

using NotifyFunction = LONG(WINAPI*)(HKEY key, BOOL subtree, DWORD filter, HANDLE event, BOOL asynchronous);

NotifyFunction notifyFunction() {
    static const auto function = reinterpret_cast<NotifyFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("advapi32.dll"), "RegNotifyChangeKeyValue")));
    return function;
}

constexpr DWORD notifyFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

} // namespace

bool KeyNotifications::available() { return IsNtFamily() && notifyFunction() != nullptr; }

KeyNotifications::KeyNotifications(std::vector<NotifiedKey> keys)
    : keys_(std::move(keys)), opened_(keys_.size()), armed_(keys_.size(), false) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Manual reset: the message loop's wait must not take the signal that changed() looks for.
        events_.emplace_back(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        handles_.push_back(events_.back().get());
        arm(i);
    }
}

// The notification fires once; it is asked for again after every signal. A key that was
// deleted cannot be watched any more and is compared until it comes back.
bool KeyNotifications::arm(std::size_t i) {
    const NotifyFunction notify = available() ? notifyFunction() : nullptr;
    if (!notify || !events_[i])
        return false;
    if (!opened_[i] || !opened_[i]->isOpen())
        opened_[i] = RegistryKey::open(keys_[i].root, keys_[i].path, KEY_NOTIFY, keys_[i].view);
    armed_[i] = opened_[i]->isOpen() &&
                notify(opened_[i]->get(), keys_[i].subtree, notifyFilter, events_[i].get(), TRUE) == ERROR_SUCCESS;
    if (!armed_[i])
        opened_[i].reset();
    return armed_[i];
}

bool KeyNotifications::changed(std::size_t i) {
    // Without notifications every key is compared; with them, a key that is not there can
    // only have changed by coming back, which is when it can be watched again.
    if (!armed_[i])
        return !available() || arm(i);
    if (WaitForSingleObject(events_[i].get(), 0) != WAIT_OBJECT_0)
        return false;
    ResetEvent(events_[i].get());
    arm(i);
    return true;
}
