#include "workshop/IniEntry.h"
#include "workshop/checks/BrowserStartChecks.h"
#include "workshop/checks/ValueRows.h"

namespace {

std::optional<std::string> readValue(const ScanContext& scan, const ValueLocation& location,
                                     const std::string& absentReads) {
    if (location.kind == ValueLocation::Kind::IniFile)
        return readIniEntry(scan.sources().iniFilePath(location.container), location.section,
                            location.name, absentReads);
    return scan.open(location.root, location.container).text(location.name);
}

} // namespace

void checkBrowserAndBootValues(ScanContext& scan) {
    scan.forEachEntry(browserAndBootValueRows(scan.homepage(), scan.sources().systemFolder), [&](const ValueRow& row) {
        if (auto line = evaluateValueRow(row, readValue(scan, row.location, row.rule.absentReads)))
            scan.add(std::move(line->text), std::move(line->finding));
    });
}
