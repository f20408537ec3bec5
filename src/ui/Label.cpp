/*
 * Draws a caption once when enabled and twice when disabled, with flags built from the alignment,
 * centring and wrap settings; the link variant only presets font, colour and cursor.
 */
#include "ui/Label.h"

namespace ui {

void Label::paint(HDC dc, const RECT& client) {
    UINT format = DT_NOPREFIX;
    format |= alignment_ == Alignment::Centre  ? DT_CENTER
              : alignment_ == Alignment::Right ? DT_RIGHT
                                               : DT_LEFT;
    // DT_VCENTER works only together with DT_SINGLELINE, so vertical centring wins over word wrap
    // when both are set.
    if (verticalCentre_)
        format |= DT_SINGLELINE | DT_VCENTER;
    else if (wordWrap_)
        format |= DT_WORDBREAK;
    std::string caption = text();
    RECT area = client;
    if (enabled()) {
        SetTextColor(dc, fontColor().value_or(GetSysColor(COLOR_WINDOWTEXT)));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
    } else {
        // The engraved look of disabled text.
        OffsetRect(&area, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
        // The grey text goes back to the original place and is drawn second, so the highlight
        // shows only as a one-pixel edge at the lower right.
        OffsetRect(&area, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
    }
}

LinkLabel::LinkLabel(const Window& parent, const std::string& name, const std::string& caption,
                     const Rect& place, const FontSpec& font)
    : Label(parent, name, caption, place) {
    FontSpec underlined = font;
    underlined.underline = true;
    setFont(underlined);
    setFontColor(RGB(0, 0, 255));
    // IDC_HAND is missing before Windows 98 and 2000; the arrow stands in there.
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    setCursor(hand ? hand : LoadCursor(nullptr, IDC_ARROW));
}

} // namespace ui
