#pragma once
// The statistics on the ScanNow page and their passage to and from the settings file.
#include "look/PageLayout.h"
#include "settings/Statistics.h"
#include "ui/Panel.h"

class StatisticsPanel {
public:
    StatisticsPanel(ui::Panel& page, Statistics& statistics);

    // At window creation; a failure leaves what the labels show.
    void ReadStatistics();
    // At window destruction; failures are ignored.
    void WriteStatistics();
    // The labels from the record, after a scan or repair changed it.
    void ShowStatistics();

private:
    Statistics& statistics_;
    pagelayout::Heading lblStatisticsHeading;
    ui::Label lblTotalScansCaption;
    ui::Label lblLastSystemScanCaption;
    ui::Label lblObjectsRemovedCaption;
    ui::Label lblObjectsQuarantinedCaption;
    ui::Label lblObjectsIgnoredCaption;

public:
    ui::Label lblTotalScans;
    ui::Label lblLastSystemScan;
    ui::Label lblObjectsRemoved;
    ui::Label lblObjectsQuarantined;
    ui::Label lblObjectsIgnored;
};

// True when [Scan] SavedScan is set and "Scan.dat" exists: the saved results can be
// loaded (btnScanResults is enabled exactly then).
bool SavedScanAvailable();
