// A quarantine set's backup file on any content: a damaged file is refused with
// std::runtime_error; a file that reads is written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "remediation/Quarantine/BackupFile.h"

namespace {

bool sameObjects(const std::vector<QuarantinedObject>& left, const std::vector<QuarantinedObject>& right) {
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i].originalPath != right[i].originalPath || left[i].storedName != right[i].storedName)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BackupSet set;
    try {
        set = parseBackupFile(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto* objects : {&set.files, &set.folders})
        for (const QuarantinedObject& object : *objects)
            if (object.storedName.find_first_of("\\/:") != std::string::npos)
                __builtin_trap();
    const BackupSet again = parseBackupFile(formatBackupFile(set));
    if (!sameObjects(set.files, again.files) || !sameObjects(set.folders, again.folders) ||
        set.registryFiles != again.registryFiles)
        __builtin_trap();
    return 0;
}
