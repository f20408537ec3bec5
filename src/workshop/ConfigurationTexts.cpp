/*
 * Prepares the Configuration page's texts from plain strings, without touching files or services.
 */
#include "workshop/ConfigurationTexts.h"

std::string fileNameForReboot(const std::string& typed) {
    if (!typed.empty() && typed.front() == '"')
        return typed.size() < 2 ? std::string() : typed.substr(1, typed.size() - 2);
    return typed;
}

std::string rebootDeleteScheduledText(const std::string& path) {
    return "File \"" + path + "\" has been set to be deleted on next Windows reboot.";
}

std::string rebootDeleteMissingText(const std::string& path) { return "File \"" + path + "\" does not exist!"; }

std::string rebootDeleteFailedText(const std::string& path) {
    return "File \"" + path + "\" could not be set to be deleted on next Windows reboot.";
}

std::string quotedArgument(const std::string& text) {
    std::string quoted = "\"";
    // The run of backslashes not yet written, as their number depends on what follows. For a\"b
    // the run is 1, so 1 * 2 + 1 = 3 backslashes precede the quote.
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string deleteServiceCommand(const std::string& serviceName) {
    return "sc delete " + quotedArgument(serviceName);
}
