#include "workshop/WorkshopTexts.h"

std::string repairCountQuestion(std::size_t count) {
    return "Are you sure you want to proceed with the repair and repair " + std::to_string(count) +
           " item(s)? It is recommended that only advanced users perform repairs.";
}

std::string repairCompleteMessage(std::size_t repaired, bool restorable, const std::vector<std::string>& notBackedUp) {
    std::string text = "Repair complete.\r\n\r\n" + std::to_string(repaired) + " item(s) repaired.";
    if (restorable)
        text += " They can be restored from the Quarantine page.";
    if (!notBackedUp.empty()) {
        text += "\r\n\r\nThese items were not repaired, because their backup could not be written to the quarantine:";
        for (const std::string& line : notBackedUp)
            text += "\r\n" + line;
    }
    return text;
}

std::string backupSetNotWrittenMessage() {
    return "The backup of the repair could not be written to the quarantine, so nothing has been repaired.";
}

std::string repairLineQuestion(const std::string& line) {
    return "Are you sure you want to attempt repair of this item: \"" + line + "\" ?";
}

std::string closeWindowsReminder() {
    return "Please make sure before repairing that you are closing all your IE and Explorer windows. "
           "Some BrowserHelperObjects and other files in use by the mentioned processes might not be "
           "removed properly if you do not close these windows.\r\n\r\n"
           "Press OK when you are ready to continue with the repair or Cancel to abort.";
}

std::string workshopReportText(const std::string& dateTime, const std::vector<std::string>& lines,
                               const std::optional<std::vector<std::string>>& processes) {
    std::vector<std::string> all{"Report generated on " + dateTime, ""};
    all.insert(all.end(), lines.begin(), lines.end());
    if (processes) {
        all.push_back("");
        all.push_back("List of running processes:");
        all.insert(all.end(), processes->begin(), processes->end());
    }
    return joinedLines(all);
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

