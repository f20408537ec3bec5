#include "workshop/IniEntry.h"
#include "workshop/checks/BrowserStartChecks.h"
#include "workshop/checks/ValueRows.h"

namespace {

void addLine(ScanContext& scan, std::optional<ReportLine> line) {
    if (line)
        scan.add(std::move(line->text), std::move(line->finding));
}

// A registry row's line in the half its value was read in: the 64-bit half's ends with
// the mark, and its finding acts there.
std::optional<ReportLine> inHalf(std::optional<ReportLine> line, RegistryView view) {
    if (line) {
        line->text = withRegistryViewMark(std::move(line->text), view);
        if (auto* registry = std::get_if<TRegistryClass>(&line->finding))
            registry->View = view;
    }
    return line;
}

} // namespace

// The values below HKLM\Software are read in each half (64-bit programs read the
// 64-bit half's); the user's keys and those below HKLM\System are one key.
void checkBrowserAndBootValues(ScanContext& scan) {
    scan.forEachEntry(browserAndBootValueRows(scan.homepage(), scan.sources().systemFolder), [&](const ValueRow& row) {
        const ValueLocation& place = row.location;
        if (place.kind == ValueLocation::Kind::IniFile) {
            addLine(scan, evaluateValueRow(row, readIniEntry(scan.sources().iniFilePath(place.container), place.section,
                                                             place.name, row.rule.absentReads)));
            return;
        }
        scan.inEachView(place.root, place.container, [&](RegistryView view) {
            scan.skippingErrors([&] {
                addLine(scan, inHalf(evaluateValueRow(row, scan.open(place.root, place.container, view).text(place.name)),
                                     view));
            });
        });
    });
}
