#pragma once
// The About page: the emblem, the product name, its version and a short legal notice.
#include "look/PageLayout.h"
#include "ui/Image.h"
#include "ui/Panel.h"

class TAboutPage {
public:
    explicit TAboutPage(ui::Panel& page);

private:
    ui::Image imgAboutEmblem;
    ui::Label lblProductName;
    ui::Label lblVersion;
    ui::Label lblDescription;
    pagelayout::Heading lblLegalHeading;
    ui::Label lblLegalNotice;
};
