#include "signatures/DatabaseStatus.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
const ui::FontSpec boldFont{.bold = true};

void showFailure(ui::Label& label, const std::string& text) {
    label.setText(text);
    label.setFontColor(Red);
    label.setFont(boldFont);
    label.setVisible(true);
}

} // namespace

DatabaseStatus::DatabaseStatus(const ui::Window& page)
    : lblDatabaseHeading(page, "lblDatabaseHeading", "Database status", {340, 255, 250, 18}),
      lblRefStatus(page, "lblRefStatus", "Database has been loaded and initialized successfully.", {340, 280, 250, 32}),
      lblVirusStatus(page, "lblVirusStatus", "", {340, 344, 250, 44}),
      lblDetails(page, "lblDetails", "Details", {340, 318, 80, 16}) {
    lblDatabaseHeading.setFont({.size = 10, .bold = true});
    lblVirusStatus.setVisible(false);
    lblDetails.onClick = [this] {
        if (onDetailsClick)
            onDetailsClick();
    };
}

void DatabaseStatus::showDatabaseNotLoaded(const std::string& reason) {
    databaseFailure_ = reason;
    showFailure(lblRefStatus, "Program database NOT loaded. " + reason);
}

void DatabaseStatus::showVirusPatternsNotLoaded(const std::string& reason) {
    showFailure(lblVirusStatus, "Virus pattern database NOT loaded. " + reason);
}
