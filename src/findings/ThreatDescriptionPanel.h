#pragma once
// The description of the selected finding's threat beside the results tree: its
// category, its threat level as text and as a coloured bar, and its description.
#include "signatures/SignatureRecords.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/ProgressBar.h"

#include <string>
#include <vector>

class ThreatDescriptionPanel {
public:
    // descriptions: the database's description records, sorted by threat name; read
    // at every lookup, so the array may be filled after the panel is made.
    ThreatDescriptionPanel(const ui::Window& page, int top, const std::vector<TSpywareDescription>& descriptions);

    // Shows the threat's record, or the "being researched" text when it has none.
    void show(const std::string& threatName);
    // No selection: empty fields and the "being researched" text.
    void showNothing();

private:
    const std::vector<TSpywareDescription>& descriptions_;

    ui::Label lblCategoryCaption;
    ui::Label lblThreatLevelCaption;

public:
    ui::Label lblCategory;
    ui::Label lblThreatLevel;
    ui::ProgressBar ThreatLevel;
    ui::Memo DescriptionMemo;
};
