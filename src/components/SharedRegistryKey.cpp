#include "components/SharedRegistryKey.h"

#include <optional>
#include <vector>

#include "components/RegistryKey.h"
#include "components/Wow64.h"

namespace {

// NtQueryKey of the NT family's ntdll and the layout of its KeyNameInformation answer
// (KEY_INFORMATION_CLASS 3): the name's length in bytes, then the name, not ended by a zero.
using NtQueryKeyFunction = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
constexpr int keyNameInformation = 3;
constexpr LONG statusBufferOverflow = static_cast<LONG>(0x80000005);
constexpr LONG statusBufferTooSmall = static_cast<LONG>(0xC0000023);

NtQueryKeyFunction ntQueryKey() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    static const auto function = ntdll ? reinterpret_cast<NtQueryKeyFunction>(reinterpret_cast<void*>(
                                             GetProcAddress(ntdll, "NtQueryKey")))
                                       : nullptr;
    return function;
}

// The system's full name of an open key ("\REGISTRY\MACHINE\SOFTWARE\Wow6432Node\..."),
// as it stores it: one key always gives the same name.
std::optional<std::wstring> kernelKeyName(const RegistryKey& key) {
    if (!key.isOpen() || !ntQueryKey())
        return std::nullopt;
    std::vector<ULONG> answer(128);
    for (;;) {
        ULONG needed = 0;
        const ULONG size = static_cast<ULONG>(answer.size() * sizeof(ULONG));
        const LONG status = ntQueryKey()(key.get(), keyNameInformation, answer.data(), size, &needed);
        if ((status == statusBufferOverflow || status == statusBufferTooSmall) && needed > size) {
            answer.resize(needed / sizeof(ULONG) + 1);
            continue;
        }
        if (status != 0 || answer[0] > size - sizeof(ULONG))
            return std::nullopt;
        return std::wstring(reinterpret_cast<const wchar_t*>(answer.data() + 1), answer[0] / sizeof(wchar_t));
    }
}

} // namespace

bool isSharedRegistryKey(HKEY root, const std::string& subkey) {
    if (!runsUnderWow64())
        return true;
    const RegistryKey native = RegistryKey::open(root, subkey, KEY_QUERY_VALUE);
    if (!native.isOpen())
        return false;
    const auto nativeName = kernelKeyName(native);
    const auto otherName = kernelKeyName(RegistryKey::open(root, subkey, KEY_QUERY_VALUE, RegistryView::Bits64));
    return nativeName && otherName && *nativeName == *otherName;
}
