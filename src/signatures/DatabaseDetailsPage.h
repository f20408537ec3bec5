#pragma once
// The "Details" page: how many signatures of each kind were loaded.
#include <cstddef>
#include <memory>
#include <vector>

#include "signatures/DetailsCounts.h"
#include "ui/Label.h"
#include "ui/Window.h"

class DatabaseDetailsPage {
public:
    // Creates the page's controls on the page panel (600 x 501, white).
    explicit DatabaseDetailsPage(const ui::Window& page);

    // lblKVS: the number of virus patterns.
    void showVirusPatternCount(std::size_t count);
    // Every other count, then lblTotal.
    void showCounts(const DetailsCounts& counts);

    ui::Label lblHeading;
    ui::Label lblStatus2;
    // Top to bottom as on the page.
    ui::Label lblKVS, lblKVCS, lblKMAX, lblFS, lblKF, lblRK, lblRV, lblW, lblKCN, lblKCS, lblKMP, lblKnownMD5s;
    ui::Label lblTotal; // bold
    ui::Label lblHint;

private:
    std::vector<std::unique_ptr<ui::Label>> captions_;
};
