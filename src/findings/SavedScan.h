#pragma once
// "Scan.dat": the findings a scan left unrepaired, one line each, lines ended by
// CR LF. A line is the finding text, "$" and the bare threat name.
#include <string>
#include <string_view>
#include <vector>

#include "signatures/SignatureRecords.h"

struct SavedFinding {
    std::string text;
    std::string threatName;
    bool operator==(const SavedFinding&) const = default;
};

std::string formatSavedScan(const std::vector<SavedFinding>& findings);

// Lines may end in CR LF, LF or CR. A line is split at its last "$", so a "$" in the
// finding's path survives; a line without "$" is a threat of that name with one
// empty finding.
std::vector<SavedFinding> parseSavedScan(std::string_view fileText);

// Whether a reloaded finding carries the reset marker. The file keeps no marker, so it
// is taken again from the database: a registry value finding resets when a signature
// of its threat names that value with expected data (as the scan decided it).
bool savedFindingResets(const SavedFinding& finding, const std::vector<TSpywareRegistryValue>& signatures);
