#pragma once
// What the pages of the main window share: a bold heading per group of controls and the
// button face of the page buttons.
#include <string>

#include "ui/ImageButton.h"
#include "ui/Label.h"

namespace pagelayout {

inline constexpr int margin = 10;
inline constexpr int rowHeight = 19;

ui::FontSpec headingFont();
// A bold heading over a group, followed by a thin rule; `place` is the heading's line.
class Heading : public ui::Label {
public:
    Heading(const ui::Window& parent, const std::string& name, const std::string& caption, const ui::Rect& place);

protected:
    void paint(HDC dc, const RECT& client) override;
};

// A page button: the program's button face with the caption over it.
class PageButton : public ui::ImageButton {
public:
    PageButton(const ui::Window& parent, const std::string& name, const std::string& caption, const ui::Rect& place);
};

} // namespace pagelayout
