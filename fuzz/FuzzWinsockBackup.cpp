// The Winsock backup file on any content, for the rules of every release: a file that
// restores gives one value per backed-up value, and those values backed up again
// restore the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "winsock/WinsockBackupFile.h"
#include "winsock/WinsockRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WindowsFolders folders{"C:\\WINDOWS", "C:\\WINDOWS\\System32"};
    for (int versionCode = 0; versionCode <= 6; ++versionCode) {
        const auto rules = winsockRulesFor(versionCode, folders);
        if (!rules)
            continue;
        const auto values = restorableValues(*rules, text);
        if (!values)
            continue;
        if (values->size() != rules->values.size())
            __builtin_trap();
        if (restorableValues(*rules, backupFileText(*rules, *values)) != values)
            __builtin_trap();
    }
    return 0;
}
