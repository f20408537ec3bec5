/*
 * Lays out a fixed page of emblem, labels and legal text; once the constructor has placed and
 * styled them, nothing here changes them again.
 */
#include "app/pages/AboutPage.h"

#include "look/Artwork.h"
#include "look/Palette.h"

namespace {
using ui::Rect;
}

// The initialisers follow the order in which the class declares its members, since that is the
// order they are built in. In the legal notice the blank after \xA9 ends the hex escape; a digit
// or a letter from A to F there would be read as part of the character code.
TAboutPage::TAboutPage(ui::Panel& page)
    : imgAboutEmblem(page, "imgAboutEmblem", Rect{40, 40, 96, 96}, artwork::emblem(96)),
      lblProductName(page, "lblProductName", "Varnholt", Rect{160, 48, 400, 40}),
      lblVersion(page, "lblVersion", "Version 1.0", Rect{162, 92, 300, 18}),
      lblDescription(page, "lblDescription",
                     "Finds and removes spyware, adware, browser hijackers and known malicious files.",
                     Rect{162, 114, 400, 32}),
      lblLegalHeading(page, "lblLegalHeading", "Legal notice", Rect{40, 180, 520, 16}),
      lblLegalNotice(page, "lblLegalNotice",
                     "Copyright \xA9 The Varnholt developers. All rights reserved.\r\n\r\n"
                     "This program is provided \"as is\", without warranty of any kind, express or implied. "
                     "In no event shall the authors be liable for any damage arising from its use. "
                     "Removing files and registry entries can change how other programs work: review the "
                     "findings before you repair them, and keep the quarantine until you are sure.",
                     Rect{40, 204, 520, 110}) {
    lblProductName.setFont({"Arial", 24, true});
    lblProductName.setFontColor(palette::navy);
    lblVersion.setFont({"Arial", 10, true});
    lblVersion.setFontColor(palette::blue);
}
