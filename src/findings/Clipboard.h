#pragma once
// Plain text onto the clipboard.
#include <stdexcept>
#include <string>

// What went wrong, the system's error code and its text, in one message.
class EclipboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the clipboard's content by the text (nothing happens for an empty text).
// Throws EclipboardError when a step fails; the clipboard is closed in every case.
void CopyTextToClipboard(const std::string& text);
