/*
 * Paints the main window's pictures into bitmaps, from gradients, the shield and text. The header
 * and band painters take an origin, so the same drawing serves the whole window top, the separate
 * header pieces and the background behind a caption button. Button pictures go through fourLooks,
 * which runs one painter for each button state; the painter changes only colours and small offsets
 * according to the state.
 */
#include "look/Artwork.h"

#include "look/Drawing.h"
#include "look/Icons.h"
#include "look/Palette.h"

namespace artwork {

namespace {

using drawing::mix;

// The header with its top-left corner at x, y of the device context.
void paintHeader(HDC dc, int x, int y) {
    // The origin may be negative: captionButton uses that to bring one part of the header into a
    // small bitmap.
    drawing::horizontalGradient(dc, {x, y, x + headerWidth, y + headerHeight}, palette::navy, palette::blue);
    // A soft light arc behind the title side, drawn as thin rings.
    for (int ring = 0; ring < 6; ++ring) {
        // The tint goes from 1/24 of the way to light blue for the first ring to 6/24 for the
        // last, which keeps the arc faint.
        const COLORREF tint = mix(palette::blue, palette::lightBlue, 1 + ring, 24);
        // Each ring is 30 pixels wider on both sides and 6 pixels flatter at top and bottom than
        // the one before. Ring 0 spans x 520 to 1000 and y -160 to 120, ring 5 spans 370 to 1150
        // and -130 to 90, so only part of each falls within the 800 x 70 header.
        drawing::hollowEllipse(dc, {x + 520 - ring * 30, y - 160 + ring * 6, x + 1000 + ring * 30, y + 120 - ring * 6},
                               tint, 2);
    }
    drawShield(dc, {x + 16, y + 10, x + 56, y + 60});
    drawing::text(dc, "Varnholt", {x + 68, y + 8, x + 400, y + 46}, {"Arial", 24, true}, palette::white);
    drawing::text(dc, "Spyware and adware removal", {x + 70, y + 44, x + 400, y + 64}, {"Arial", 9},
                  palette::lightBlue);
}

void paintBand(HDC dc, int x, int y) {
    drawing::verticalGradient(dc, {x, y, x + headerWidth, y + bandHeight}, palette::paleBlue, palette::white);
    drawing::fillRect(dc, {x, y, x + headerWidth, y + 1}, palette::lightBlue);
    drawing::fillRect(dc, {x, y + bandHeight - 1, x + headerWidth, y + bandHeight}, palette::lightBlue);
}

enum class Look { Normal, Highlight, Pressed, Disabled };

// Paints the same face once per state into four bitmaps of equal size; a painter must therefore
// fill its whole area itself and take every difference from the Look it is given.
ui::ButtonPictures fourLooks(int width, int height, const std::function<void(HDC, Look)>& paint) {
    ui::ButtonPictures pictures;
    pictures.normal = ui::paintBitmap(width, height, [&](HDC dc) { paint(dc, Look::Normal); });
    pictures.highlight = ui::paintBitmap(width, height, [&](HDC dc) { paint(dc, Look::Highlight); });
    pictures.pressed = ui::paintBitmap(width, height, [&](HDC dc) { paint(dc, Look::Pressed); });
    pictures.disabled = ui::paintBitmap(width, height, [&](HDC dc) { paint(dc, Look::Disabled); });
    return pictures;
}

} // namespace

ui::Bitmap windowTop(int width, int height) {
    return ui::paintBitmap(width, height, [&](HDC dc) {
        // The navy fill comes first and remains visible as the frame line, 2 pixels wide at the
        // left and top.
        drawing::fillRect(dc, {0, 0, width, height}, palette::navy);
        paintHeader(dc, 2, 2);
        // The band must follow the header: the header's rings reach below it, here down to y 122,
        // and the band paints over them. It also covers the header's last two rows, 70 and 71.
        paintBand(dc, 2, 70);
    });
}

ui::Bitmap header() {
    return ui::paintBitmap(headerWidth, headerHeight, [](HDC dc) { paintHeader(dc, 0, 0); });
}

ui::Bitmap headerBand() {
    return ui::paintBitmap(headerWidth, bandHeight, [](HDC dc) { paintBand(dc, 0, 0); });
}

ui::ButtonPictures captionButton(CaptionGlyph glyph, int headerX, int headerY, int width, int height) {
    return fourLooks(width, height, [=](HDC dc, Look look) {
        // Shifting the header by the button's own place puts the matching piece of it at 0, 0. For
        // a button at headerX 770, gradient column 770 lands in column 0, so the corners left free
        // by the rounded face blend with the header around the button.
        paintHeader(dc, -headerX, -headerY);
        COLORREF face = mix(palette::blue, palette::white, 3, 20);
        // Under the mouse the close button turns to the danger colour, while the minimise button
        // only doubles its share of white from 3/20 to 6/20.
        if (look == Look::Highlight)
            face = glyph == CaptionGlyph::Close ? palette::danger : mix(palette::blue, palette::white, 6, 20);
        if (look == Look::Pressed)
            face = glyph == CaptionGlyph::Close ? mix(palette::danger, palette::navy, 1, 3) : palette::navy;
        drawing::roundRect(dc, {0, 0, width, height}, 5, face, palette::lightBlue);
        const COLORREF ink = look == Look::Disabled ? palette::greyText : palette::white;
        const int cx = width / 2;
        const int cy = height / 2;
        if (glyph == CaptionGlyph::Close) {
            drawing::line(dc, {cx - 4, cy - 4}, {cx + 4, cy + 4}, ink, 2);
            drawing::line(dc, {cx + 4, cy - 4}, {cx - 4, cy + 4}, ink, 2);
        } else {
            // The minimise sign is a bar 10 pixels wide and 2 high, since the right and bottom
            // edges are not filled.
            drawing::fillRect(dc, {cx - 5, cy + 3, cx + 5, cy + 5}, ink);
        }
    });
}

ui::ButtonPictures navigationButton(NavigationIcon icon, const std::string& caption) {
    return fourLooks(navigationWidth, navigationHeight, [&](HDC dc, Look look) {
        const RECT all{0, 0, navigationWidth, navigationHeight};
        COLORREF top = palette::white;
        COLORREF bottom = palette::paleBlue;
        COLORREF ink = palette::navy;
        if (look == Look::Highlight) {
            top = mix(palette::paleBlue, palette::white, 1, 2);
            bottom = palette::lightBlue;
            ink = palette::blue;
        } else if (look == Look::Pressed) {
            top = palette::lightBlue;
            bottom = palette::paleBlue;
        } else if (look == Look::Disabled) {
            ink = palette::greyText;
        }
        drawing::verticalGradient(dc, all, top, bottom);
        drawing::fillRect(dc, {0, navigationHeight - 1, navigationWidth, navigationHeight}, palette::lightBlue);
        // The accent strip stops one pixel above the bottom so that the dividing line drawn before
        // it stays whole.
        if (look == Look::Highlight || look == Look::Pressed)
            drawing::fillRect(dc, {0, 0, 4, navigationHeight - 1}, palette::accent);
        // A pressed button moves its icon and caption one pixel right and down, while the face
        // stays in place.
        const int shift = look == Look::Pressed ? 1 : 0;
        // The 24 pixel icon starts at y 10, which centres it in the 44 pixel height. It gets the
        // face's top colour as its fill, so its inner areas look open.
        drawNavigationIcon(dc, icon, 14 + shift, 10 + shift, ink, look == Look::Disabled ? palette::white : top);
        // DT_NOPREFIX keeps an "&" in a caption as a character instead of underlining the next
        // one.
        drawing::text(dc, caption, {48 + shift, shift, navigationWidth - 4, navigationHeight + shift},
                      {"Arial", 9, true}, ink, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    });
}

ui::Bitmap columnFooter(int width, int height) {
    return ui::paintBitmap(width, height, [&](HDC dc) {
        drawing::verticalGradient(dc, {0, 0, width, height}, palette::columnBack, palette::paleBlue);
        // The shield is 44 pixels wide and 55 high, the 1.25 ratio drawShield expects; the text
        // begins 7 pixels below it.
        drawShield(dc, {width / 2 - 22, height / 2 - 36, width / 2 + 22, height / 2 + 19});
        drawing::text(dc, "Varnholt 1.0", {0, height / 2 + 26, width, height}, {"Arial", 8, true}, palette::navy,
                      DT_CENTER | DT_TOP | DT_SINGLELINE);
    });
}

ui::ButtonPictures pageButton(int width, int height) {
    return fourLooks(width, height, [=](HDC dc, Look look) {
        // White matches the page, so the pixels outside the rounded outline do not show as dark
        // corners.
        drawing::fillRect(dc, {0, 0, width, height}, palette::white);
        COLORREF top = palette::white;
        COLORREF bottom = palette::paleBlue;
        COLORREF outline = palette::blue;
        if (look == Look::Highlight) {
            bottom = palette::lightBlue;
            outline = palette::accent;
        } else if (look == Look::Pressed) {
            top = palette::lightBlue;
            bottom = palette::paleBlue;
        } else if (look == Look::Disabled) {
            outline = palette::lightBlue;
        }
        drawing::verticalGradient(dc, {1, 1, width - 1, height - 1}, top, bottom);
        const ui::Pen pen(CreatePen(PS_SOLID, 1, outline));
        ui::SelectObjectScope penScope(dc, pen.get());
        // RoundRect fills its inside with the selected brush; the null brush keeps the gradient
        // below it visible.
        ui::SelectObjectScope brushScope(dc, GetStockObject(NULL_BRUSH));
        RoundRect(dc, 0, 0, width, height, 6, 6);
    });
}

ui::Bitmap emblem(int size) {
    return ui::paintBitmap(size, size, [&](HDC dc) {
        drawing::fillRect(dc, {0, 0, size, size}, palette::white);
        // Four fifths of the height gives the shield's proportions: for size 100 it is 80 wide,
        // from x 10 to 90.
        const int width = size * 4 / 5;
        drawShield(dc, {(size - width) / 2, 0, (size + width) / 2, size});
    });
}

} // namespace artwork
