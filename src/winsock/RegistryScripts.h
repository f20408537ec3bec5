#pragma once
// The registry-editor scripts of stock Winsock settings that the program carries as
// resources of type "REG" ("XPWS", "XPWS2", ...).
#include <array>
#include <string>

// The script's bytes as stored. Throws std::runtime_error when the program has no
// such resource.
std::string registryScript(const std::string& name);

// Imports each script in turn: its bytes go unchanged to "Temp.reg" in the folder
// (which ends in a backslash), the registry editor imports that file silently, and the
// file is deleted. Throws std::runtime_error when "Temp.reg" cannot be written.
void importRegistryScripts(const std::array<std::string, 2>& names, const std::string& folder);
