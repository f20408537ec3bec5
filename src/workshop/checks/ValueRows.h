#pragma once
// The scan's checks of single values: the browser's start and search settings and the
// boot shell and start-up INI entries. Each row names where its value lies, when the
// value is a finding, the start of its line and the finding object the line carries.
#include <optional>
#include <string>
#include <vector>

#include "workshop/FindingClasses.h"

struct ValueLocation {
    enum class Kind { Registry, IniFile };
    Kind kind;
    RegistryRoot root;      // Registry
    std::string container;  // Registry: the key path; IniFile: the file name
    std::string section;    // IniFile: the section
    std::string name;       // the value name (empty: the default value) or the INI key
};

struct ValueRule {
    enum class Finding {
        WhenPresent,           // the value exists and is not empty
        WhenDiffersIgnoringCase,  // from every accepted text (letter case ignored)
        WhenDiffersExactly,    // from every accepted text
    };
    Finding finding;
    std::string absentReads;            // what a missing value counts as
    std::vector<std::string> accepted;  // the texts that are no finding
};

struct ValueRow {
    ValueLocation location;
    ValueRule rule;
    std::string linePrefix;  // the line is this + the value read
    WorkshopFinding finding;
};

// The rows in scan order. homepage is the start page the user wants (the current
// user's and the machine's start page are compared with it); systemFolder (without a
// trailing backslash) is where the stock userinit.exe lies.
std::vector<ValueRow> browserAndBootValueRows(const std::string& homepage, const std::string& systemFolder);

// The line a row gives for the value read (std::nullopt: the value is missing), or
// nothing when the value is no finding.
std::optional<ReportLine> evaluateValueRow(const ValueRow& row, const std::optional<std::string>& value);
