#include "workshop/WorkshopPictures.h"

#include "ui/Font.h"

namespace {

struct Face {
    COLORREF top;
    COLORREF bottom;
    COLORREF outline;
    COLORREF ink;
    int offset;  // the pressed face moves its content by a pixel
};

const Face normalFace{RGB(250, 251, 253), RGB(214, 222, 235), RGB(120, 136, 168), RGB(20, 40, 90), 0};
const Face highlightFace{RGB(255, 255, 255), RGB(228, 236, 250), RGB(70, 100, 170), RGB(10, 40, 120), 0};
const Face pressedFace{RGB(196, 208, 228), RGB(226, 232, 242), RGB(60, 80, 130), RGB(10, 30, 80), 1};
const Face disabledFace{RGB(240, 240, 240), RGB(222, 222, 222), RGB(170, 170, 170), RGB(150, 150, 150), 0};

COLORREF mix(COLORREF from, COLORREF to, int step, int steps) {
    const auto channel = [&](int a, int b) { return a + (b - a) * step / (steps > 0 ? steps : 1); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

void verticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    const int height = area.bottom - area.top;
    for (int y = 0; y < height; ++y) {
        const ui::Brush brush = ui::solidBrush(mix(top, bottom, y, height - 1));
        const RECT row{area.left, area.top + y, area.right, area.top + y + 1};
        FillRect(dc, &row, brush.get());
    }
}

void text(HDC dc, const std::string& caption, RECT area, const ui::FontSpec& style, COLORREF color, UINT format) {
    const ui::FontHandle font = ui::createFont(style);
    const ui::SelectObjectScope selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format | DT_NOPREFIX);
}

void outlined(HDC dc, COLORREF fill, COLORREF outline, const auto& draw) {
    const ui::Brush brush = ui::solidBrush(fill);
    const ui::Pen pen(CreatePen(PS_SOLID, 1, outline));
    const ui::SelectObjectScope brushScope(dc, brush.get());
    const ui::SelectObjectScope penScope(dc, pen.get());
    draw();
}

// A 16 x 16 symbol with its top-left corner at x, y.
void drawGlyph(HDC dc, ToolGlyph glyph, int x, int y, COLORREF ink) {
    const COLORREF accent = ink == disabledFace.ink ? ink : RGB(40, 120, 200);
    switch (glyph) {
    case ToolGlyph::Scan:
    case ToolGlyph::Rescan:
        // A magnifying glass.
        outlined(dc, RGB(230, 244, 255), ink, [&] { Ellipse(dc, x + 1, y + 1, x + 11, y + 11); });
        outlined(dc, ink, ink, [&] {
            const POINT handle[] = {{x + 9, y + 10}, {x + 10, y + 9}, {x + 15, y + 14}, {x + 14, y + 15}};
            Polygon(dc, handle, 4);
        });
        break;
    case ToolGlyph::Process:
        // A window with a list.
        outlined(dc, RGB(255, 255, 255), ink, [&] { Rectangle(dc, x + 1, y + 2, x + 15, y + 14); });
        outlined(dc, accent, accent, [&] { Rectangle(dc, x + 1, y + 2, x + 15, y + 5); });
        for (int row = 0; row < 3; ++row)
            outlined(dc, ink, ink, [&] { Rectangle(dc, x + 3, y + 7 + row * 2, x + 12, y + 8 + row * 2); });
        break;
    case ToolGlyph::Hosts:
        // A sheet of text.
        outlined(dc, RGB(255, 255, 255), ink, [&] { Rectangle(dc, x + 3, y + 1, x + 13, y + 15); });
        for (int row = 0; row < 4; ++row)
            outlined(dc, accent, accent, [&] { Rectangle(dc, x + 5, y + 4 + row * 3, x + 11, y + 5 + row * 3); });
        break;
    case ToolGlyph::Winsock:
        // Two linked plugs.
        outlined(dc, accent, ink, [&] { Ellipse(dc, x + 1, y + 5, x + 8, y + 12); });
        outlined(dc, accent, ink, [&] { Ellipse(dc, x + 8, y + 5, x + 15, y + 12); });
        break;
    case ToolGlyph::Configuration:
    case ToolGlyph::Fix:
        // A spanner-like cross of bars.
        outlined(dc, accent, ink, [&] {
            const POINT bar[] = {{x + 2, y + 12}, {x + 11, y + 3}, {x + 13, y + 5}, {x + 4, y + 14}};
            Polygon(dc, bar, 4);
        });
        outlined(dc, RGB(255, 255, 255), ink, [&] { Ellipse(dc, x + 9, y + 1, x + 15, y + 7); });
        break;
    case ToolGlyph::Save:
        // A disk.
        outlined(dc, accent, ink, [&] { Rectangle(dc, x + 1, y + 1, x + 15, y + 15); });
        outlined(dc, RGB(255, 255, 255), ink, [&] { Rectangle(dc, x + 4, y + 1, x + 12, y + 7); });
        break;
    case ToolGlyph::Info:
        // An "i" in a circle.
        outlined(dc, accent, ink, [&] { Ellipse(dc, x + 1, y + 1, x + 15, y + 15); });
        text(dc, "i", RECT{x + 1, y + 1, x + 15, y + 15}, {.face = "Times New Roman", .size = 9, .bold = true},
             RGB(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
}

void paintFace(HDC dc, int width, int height, const Face& face, bool flat) {
    const RECT all{0, 0, width, height};
    const ui::Brush white = ui::solidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white.get());
    const RECT inner{1, 1, width - 1, height - 1};
    if (flat) {
        const ui::Brush fill = ui::solidBrush(face.offset ? face.top : face.bottom);
        FillRect(dc, &inner, fill.get());
    } else {
        verticalGradient(dc, inner, face.top, face.bottom);
    }
    const ui::Pen pen(CreatePen(PS_SOLID, 1, face.outline));
    const ui::SelectObjectScope penScope(dc, pen.get());
    const ui::SelectObjectScope brushScope(dc, GetStockObject(NULL_BRUSH));
    if (flat)
        Rectangle(dc, 0, 0, width, height);
    else
        RoundRect(dc, 0, 0, width, height, 6, 6);
}

ui::Bitmap paintButton(ToolGlyph glyph, const std::string& label, int width, int height, const Face& face) {
    return ui::paintBitmap(width, height, [&](HDC dc) {
        paintFace(dc, width, height, face, false);
        const int glyphX = 8 + face.offset;
        const int glyphY = (height - 16) / 2 + face.offset;
        drawGlyph(dc, glyph, glyphX, glyphY, face.ink);
        text(dc, label, RECT{glyphX + 22, face.offset, width - 4 + face.offset, height + face.offset}, {}, face.ink,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    });
}

} // namespace

ui::Bitmap workshopBanner(int width, int height) {
    return ui::paintBitmap(width, height, [&](HDC dc) {
        const RECT all{0, 0, width, height};
        verticalGradient(dc, all, RGB(24, 52, 110), RGB(58, 104, 176));
        drawGlyph(dc, ToolGlyph::Configuration, 14, (height - 16) / 2, RGB(255, 255, 255));
        text(dc, "Advanced Workshop", RECT{40, 0, width, height * 3 / 5}, {.size = 14, .bold = true},
             RGB(255, 255, 255), DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
        text(dc, "Browser, autostart and network settings for experienced users",
             RECT{40, height * 3 / 5, width, height}, {}, RGB(210, 224, 248), DT_LEFT | DT_TOP | DT_SINGLELINE);
    });
}

ui::ButtonPictures toolButtonPictures(ToolGlyph glyph, const std::string& label, int width, int height, bool down) {
    return {paintButton(glyph, label, width, height, down ? pressedFace : normalFace),
            paintButton(glyph, label, width, height, down ? pressedFace : highlightFace),
            paintButton(glyph, label, width, height, pressedFace),
            paintButton(glyph, label, width, height, disabledFace)};
}

ui::ButtonPictures captionButtonPictures(int width, int height, bool flat) {
    const auto face = [&](const Face& look) {
        return ui::paintBitmap(width, height, [&](HDC dc) { paintFace(dc, width, height, look, flat); });
    };
    return {face(normalFace), face(highlightFace), face(pressedFace), face(disabledFace)};
}
