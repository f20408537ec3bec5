#pragma once
// A small modal window that asks for one line of text: a prompt, an edit, OK and
// Cancel. Enter answers OK, Escape and the close box Cancel.
#include <windows.h>

#include <optional>
#include <string>

// The text typed, or nothing when the user cancelled.
std::optional<std::string> inputQuery(HWND owner, const std::string& caption, const std::string& prompt,
                                      const std::string& initial = "");
