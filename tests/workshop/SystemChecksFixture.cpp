/*
 * Holds the helpers shared by the later checks' tests: they read the collected lines and findings
 * back, write raw registry values and build findings to compare with.
 */
#include "SystemChecksFixture.h"

std::vector<std::string> SystemChecksTest::texts() const {
    std::vector<std::string> all;
    for (const ReportLine& line : lines)
        all.push_back(line.text);
    return all;
}

// Throws when there is no such line or when its finding is not a registry one, so a wrong
// expectation ends the test instead of reading something else.
const TRegistryClass& SystemChecksTest::registryFinding(std::size_t line) const {
    return std::get<TRegistryClass>(lines.at(line).finding);
}

void SystemChecksTest::setRaw(const testsupport::RegistryTestKey& root, const std::string& key,
                             const std::string& name, DWORD type, const std::string& data) {
    // The size passed on is exactly that of the string, so a text value gets a terminating zero
    // only if the caller puts one into the data.
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root.handle(), key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(handle);
}

TRegistryClass registryFindingOf(RegistryRoot root, std::string keyPath, std::string section, std::string valueName,
                                 std::string data, bool restore, Explanation why, bool isInteger) {
    return TRegistryClass(root, std::move(keyPath), std::move(section), std::move(valueName), std::move(data),
                          restore, explanationText(why), isInteger);
}
