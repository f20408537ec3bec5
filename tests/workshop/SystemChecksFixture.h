#pragma once
// The later checks of the workshop's scan over a sandbox: test keys for the registry
// roots, temp folders for the Windows, system and Startup folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkshopSandbox.h"
#include "workshop/Explanations.h"
#include "workshop/checks/SystemSettingChecks.h"

class SystemChecksTest : public testing::Test {
protected:
    std::vector<std::string> texts() const;
    const TRegistryClass& registryFinding(std::size_t line) const;

    // Writes a value of any type below a sandbox root (the key is created).
    static void setRaw(const testsupport::RegistryTestKey& root, const std::string& key, const std::string& name,
                       DWORD type, const std::string& data);

    WorkshopSandbox sandbox;
    ReportLines lines;
    ScanContext scan{sandbox.sources(), "about:blank", lines};
};

// A finding as the table of checks gives it, for comparisons.
TRegistryClass registryFindingOf(RegistryRoot root, std::string keyPath, std::string section, std::string valueName,
                                 std::string data, bool restore, Explanation why, bool isInteger = false);
