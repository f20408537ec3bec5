#pragma once
// The text values of HKEY_LOCAL_MACHINE that the Winsock repair tool reads and writes.
#include <string>

// The value as text; empty when the key or the value is missing, cannot be read or is
// neither a string nor an expandable string (which is returned unexpanded).
std::string readMachineText(const std::string& key, const std::string& name);
bool machineValueExists(const std::string& key, const std::string& name);

// Writes a string value, creating the key when missing. Throws std::runtime_error
// naming the value and the system's reason when it cannot be written.
void writeMachineText(const std::string& key, const std::string& name, const std::string& text);
