/*
 * Shows the scan counters and the time of the last scan, and moves them between the settings file
 * and a record owned by the caller. ReadStatistics fills the record and then the labels,
 * WriteStatistics stores the record, and ShowStatistics has to follow any other change to the
 * record, since the labels keep their own text. SavedScanAvailable uses none of this and asks the
 * file and the disk on each call.
 */
#include "app/pages/StatisticsPanel.h"

#include "components/ProgramFolder.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <windows.h>

namespace {

using ui::Rect;

// Captions end at 20 + 150 = 170; values run from 175 to 330, the right edge of the heading.
constexpr int captionX = 20;
constexpr int captionWidth = 150;
constexpr int valueX = 175;
constexpr int valueWidth = 155;

// A caption and its value share a row number; row 4 starts at 280 + 4 * 22 = 368.
Rect captionRow(int row) { return {captionX, 280 + row * 22, captionWidth, 16}; }
Rect valueRow(int row) { return {valueX, 280 + row * 22, valueWidth, 16}; }

} // namespace

StatisticsPanel::StatisticsPanel(ui::Panel& page, Statistics& statistics)
    : statistics_(statistics),
      lblStatisticsHeading(page, "lblStatisticsHeading", "Statistics", Rect{10, 255, 320, 16}),
      lblTotalScansCaption(page, "lblTotalScansCaption", "Total scans performed:", captionRow(0)),
      lblLastSystemScanCaption(page, "lblLastSystemScanCaption", "Last system scan:", captionRow(1)),
      lblObjectsRemovedCaption(page, "lblObjectsRemovedCaption", "Objects removed:", captionRow(2)),
      lblObjectsQuarantinedCaption(page, "lblObjectsQuarantinedCaption", "Objects quarantined:", captionRow(3)),
      lblObjectsIgnoredCaption(page, "lblObjectsIgnoredCaption", "Objects ignored:", captionRow(4)),
      lblTotalScans(page, "lblTotalScans", "0", valueRow(0)),
      lblLastSystemScan(page, "lblLastSystemScan", "Never", valueRow(1)),
      lblObjectsRemoved(page, "lblObjectsRemoved", "0", valueRow(2)),
      lblObjectsQuarantined(page, "lblObjectsQuarantined", "0", valueRow(3)),
      lblObjectsIgnored(page, "lblObjectsIgnored", "0", valueRow(4)) {
    for (ui::Label* value : {&lblTotalScans, &lblLastSystemScan, &lblObjectsRemoved, &lblObjectsQuarantined,
                             &lblObjectsIgnored}) {
        value->setFont({"Arial", 8, true});
        value->setWordWrap(false);
    }
}

void StatisticsPanel::ReadStatistics() {
    const IniFile file(SettingsFileName());
    // The whole record is replaced, so counts not yet written are lost.
    statistics_ = readStatistics(file, userDecimalSeparator());
    ShowStatistics();
}

void StatisticsPanel::WriteStatistics() {
    IniFile file(SettingsFileName());
    writeStatistics(file, statistics_, userDecimalSeparator());
}

void StatisticsPanel::ShowStatistics() {
    const std::string separator = userThousandsSeparator();
    lblTotalScans.setText(formatCount(statistics_.TotalScans, separator));
    lblObjectsRemoved.setText(formatCount(statistics_.ObjectsRemoved, separator));
    lblObjectsQuarantined.setText(formatCount(statistics_.ObjectsQuarantined, separator));
    lblObjectsIgnored.setText(formatCount(statistics_.ObjectsIgnored, separator));
    // Without an earlier scan there is no date to format, so the constructor's word is shown
    // again.
    lblLastSystemScan.setText(statistics_.scannedBefore() ? formatUserDateTime(statistics_.LastScanPerformed)
                                                          : "Never");
}

bool SavedScanAvailable() {
    const IniFile file(SettingsFileName());
    // A missing key counts as false, and the disk is then not asked. The flag alone is not enough,
    // because Scan.dat may have been deleted since.
    return file.readBool(scanSection, "SavedScan", false) &&
           GetFileAttributesA((ProgramFolder() + "Scan.dat").c_str()) != INVALID_FILE_ATTRIBUTES;
}
