#pragma once
// Texts of the Scan page's commands: the repair questions and the saved report.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

std::string repairCountQuestion(std::size_t count);
// The question before one line's repair when removals are confirmed one by one.
std::string repairLineQuestion(const std::string& line);
// The reminder to close the browser and Explorer windows before the repair.
std::string closeWindowsReminder();
// The message at the end of a repair: "Repair complete.", how many lines were
// repaired and, when their backup set was written, that the Quarantine page restores
// them; then the lines left unrepaired because their backup could not be written.
std::string repairCompleteMessage(std::size_t repaired, bool restorable, const std::vector<std::string>& notBackedUp);
// When the repair's backup set itself could not be written: nothing was repaired.
std::string backupSetNotWrittenMessage();

// "Report generated on " + date, an empty line, every line of the list; then, when
// processes are given, an empty line, "List of running processes:" and their lines.
// Lines end in CR LF.
std::string workshopReportText(const std::string& dateTime, const std::vector<std::string>& lines,
                               const std::optional<std::vector<std::string>>& processes);

// Lines joined with CR LF after each, as 8-bit text files hold them.
std::string joinedLines(const std::vector<std::string>& lines);
