#include "signatures/DatabaseDetailsPage.h"

#include "settings/SettingsFile.h"
#include "settings/Statistics.h"

namespace {

constexpr int Margin = 20;
constexpr int FirstRow = 76;
constexpr int RowHeight = 22;
constexpr int CaptionWidth = 260;
constexpr int CountLeft = Margin + 20 + CaptionWidth;
constexpr int CountWidth = 110;

const char* const captionTexts[] = {
    "Known virus signatures:",
    "Known virus checksum signatures:",
    "Known malicious ActiveX controls:",
    "Known files signatures:",
    "Known folders:",
    "Registry keys signatures:",
    "Registry values signatures:",
    "Wildcards signatures:",
    "Known cookie names signatures:",
    "Known cookie strings signatures:",
    "Known memory processes signatures:",
    "Known file checksum signatures:",
    "Total signatures loaded:",
};
constexpr int RowCount = static_cast<int>(std::size(captionTexts));
constexpr int TotalRow = RowCount - 1;

// The total stands a little apart from the counts it sums.
int rowTop(int row) { return FirstRow + row * RowHeight + (row == TotalRow ? 8 : 0); }

ui::Rect countPlace(int row) { return {CountLeft, rowTop(row), CountWidth, 16}; }

const ui::FontSpec boldFont{.bold = true};

std::string formatted(std::size_t count) {
    return formatCount(static_cast<long long>(count), userThousandsSeparator());
}

} // namespace

DatabaseDetailsPage::DatabaseDetailsPage(const ui::Window& page)
    : lblHeading(page, "lblDetailsHeading", "Database details", {Margin, 16, 400, 18}),
      lblStatus2(page, "lblStatus2", "Database has been loaded and initialized sucessfully.", {Margin, 44, 560, 16}),
      lblKVS(page, "lblKVS", "0", countPlace(0), ui::Alignment::Right),
      lblKVCS(page, "lblKVCS", "0", countPlace(1), ui::Alignment::Right),
      lblKMAX(page, "lblKMAX", "0", countPlace(2), ui::Alignment::Right),
      lblFS(page, "lblFS", "0", countPlace(3), ui::Alignment::Right),
      lblKF(page, "lblKF", "0", countPlace(4), ui::Alignment::Right),
      lblRK(page, "lblRK", "0", countPlace(5), ui::Alignment::Right),
      lblRV(page, "lblRV", "0", countPlace(6), ui::Alignment::Right),
      lblW(page, "lblW", "0", countPlace(7), ui::Alignment::Right),
      lblKCN(page, "lblKCN", "0", countPlace(8), ui::Alignment::Right),
      lblKCS(page, "lblKCS", "0", countPlace(9), ui::Alignment::Right),
      lblKMP(page, "lblKMP", "0", countPlace(10), ui::Alignment::Right),
      lblKnownMD5s(page, "lblKnownMD5s", "0", countPlace(11), ui::Alignment::Right),
      lblTotal(page, "lblTotal", "0", countPlace(TotalRow), ui::Alignment::Right),
      lblHint(page, "lblHint",
              "Remember you should update your spyware database at least once a week to make sure you are always "
              "protected against the latest threats.",
              {Margin, rowTop(TotalRow) + 40, 560, 32}) {
    lblHeading.setFont({.size = 10, .bold = true});
    for (int row = 0; row < RowCount; ++row) {
        auto caption = std::make_unique<ui::Label>(page, "lblCaption" + std::to_string(row + 1), captionTexts[row],
                                                   ui::Rect{Margin + 20, rowTop(row), CaptionWidth, 16});
        if (row == TotalRow)
            caption->setFont(boldFont);
        captions_.push_back(std::move(caption));
    }
    lblTotal.setFont(boldFont);
}

void DatabaseDetailsPage::showVirusPatternCount(std::size_t count) { lblKVS.setText(formatted(count)); }

void DatabaseDetailsPage::showCounts(const DetailsCounts& counts) {
    lblKVCS.setText(formatted(counts.virusChecksums));
    lblKMAX.setText(formatted(counts.activeX));
    lblFS.setText(formatted(counts.files));
    lblKF.setText(formatted(counts.folders));
    lblRK.setText(formatted(counts.registryKeys));
    lblRV.setText(formatted(counts.registryValues));
    lblW.setText(formatted(counts.wildcards));
    lblKCN.setText(formatted(counts.cookieNames));
    lblKCS.setText(formatted(counts.cookieStrings));
    lblKMP.setText(formatted(counts.processes));
    lblKnownMD5s.setText(formatted(counts.fileChecksums));
    lblTotal.setText(formatted(counts.total));
}
