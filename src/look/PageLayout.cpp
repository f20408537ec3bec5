/*
 * Gives pages their common look through two controls built on the ui classes. Heading extends the
 * label's painting with a rule after the caption, and PageButton hands ImageButton a face drawn to
 * its own size.
 */
#include "look/PageLayout.h"

#include "look/Artwork.h"
#include "look/Drawing.h"
#include "look/Palette.h"

namespace pagelayout {

ui::FontSpec headingFont() { return {"Arial", 9, true}; }

Heading::Heading(const ui::Window& parent, const std::string& name, const std::string& caption,
                 const ui::Rect& place)
    : Label(parent, name, caption, place) {
    setFont(headingFont());
    setFontColor(palette::navy);
    setWordWrap(false);
}

void Heading::paint(HDC dc, const RECT& client) {
    Label::paint(dc, client);
    // The rule runs from the end of the caption to the right edge, at mid-height.
    const std::string caption = text();
    SIZE extent{};
    {
        // The width is measured with the font selected at the time, so the label's own font must
        // be selected first.
        ui::SelectObjectScope fontScope(dc, font());
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    }
    const int y = (client.bottom - client.top) / 2;
    // The rule leaves a gap of 8 pixels: a 100 pixel caption in a 300 pixel label gets one from
    // 108 to 300. A caption that leaves no room gets none.
    if (extent.cx + 8 < client.right)
        drawing::fillRect(dc, {extent.cx + 8, y, client.right, y + 1}, palette::lightBlue);
}

PageButton::PageButton(const ui::Window& parent, const std::string& name, const std::string& caption,
                       const ui::Rect& place)
    : ImageButton(parent, name, caption, place, artwork::pageButton(place.width, place.height)) {
    setFontColor(palette::navy);
    setFont({"Arial", 8, true});
}

} // namespace pagelayout
