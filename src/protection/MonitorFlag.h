#pragma once
// The flags shared with the real-time monitor are registry strings "1" and "0", read
// back as numbers: missing or non-numeric text counts as the default.
#include <optional>
#include <string>

std::string monitorFlagText(bool value);
bool monitorFlagFromText(const std::optional<std::string>& text, bool defaultValue);
