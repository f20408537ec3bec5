/*
 * Looks up a threat's description record by name and spreads its fields over labels, a level bar
 * and a memo. The level text goes through threatLevelDisplay, which supplies the caption, bar
 * position and colour together. A name without a record ends in the same state as no selection.
 */
#include "findings/ThreatDescriptionPanel.h"

#include "findings/ThreatLevel.h"
#include "signatures/SignatureLookup.h"

namespace {

// Shown only from construction until the first show() or showNothing(), which both replace the
// memo's text.
constexpr const char* beforeFirstClick = "This Spyware is currently being researched for better identification";
constexpr const char* unknownThreat = "This threat is currently being researched for better identification.";

COLORREF colourOf(const BarColour& colour) { return RGB(colour.red, colour.green, colour.blue); }

} // namespace

// Captions stand at x 10 and their values at x 100, in two rows 20 pixels apart; the bar starts 5
// pixels after the level label ends at 220.
ThreatDescriptionPanel::ThreatDescriptionPanel(const ui::Window& page, int top,
                                               const std::vector<TSpywareDescription>& descriptions)
    : descriptions_(descriptions),
      lblCategoryCaption(page, "lblCategoryCaption", "Category:", {10, top, 85, 16}),
      lblThreatLevelCaption(page, "lblThreatLevelCaption", "Threat level:", {10, top + 20, 85, 16}),
      lblCategory(page, "lblCategory", "", {100, top, 490, 16}),
      lblThreatLevel(page, "lblThreatLevel", "", {100, top + 20, 120, 16}),
      ThreatLevel(page, "ThreatLevel", {225, top + 21, 150, 13}, 0, threatLevelBarMaximum),
      DescriptionMemo(page, "DescriptionMemo", {10, top + 42, 580, 93}, ui::ScrollBars::Vertical, true) {
    lblCategoryCaption.setFont({.bold = true});
    lblThreatLevelCaption.setFont({.bold = true});
    lblCategory.setWordWrap(false);
    lblThreatLevel.setWordWrap(false);
    DescriptionMemo.setText(beforeFirstClick);
}

void ThreatDescriptionPanel::show(const std::string& threatName) {
    // A negative index means no record, so it must be tested before the cast to an unsigned index.
    const int found = findSignature(descriptions_, &TSpywareDescription::ThreatName, threatName);
    if (found < 0) {
        showNothing();
        return;
    }
    const TSpywareDescription& record = descriptions_[static_cast<std::size_t>(found)];
    const ThreatLevelDisplay level = threatLevelDisplay(record.Level);
    lblCategory.setText(std::string(record.Category));
    lblThreatLevel.setText(level.caption);
    ThreatLevel.setPosition(level.barPosition);
    ThreatLevel.setBarColor(colourOf(level.colour));
    DescriptionMemo.setText(std::string(record.Description));
}

// The bar's colour is left as it was: at position 0 no part is filled, and show() sets it again.
void ThreatDescriptionPanel::showNothing() {
    lblCategory.setText("");
    lblThreatLevel.setText("");
    ThreatLevel.setPosition(0);
    DescriptionMemo.setText(unknownThreat);
}
