/*
 * Draws the navigation icons and the shield from simple shapes on small coordinate grids. The icon
 * painters use offsets within a 24 x 24 cell, moved to the target corner by box and at, while the
 * shield uses percentages of its rectangle and so scales. Shapes are painted back to front, and
 * later ones deliberately cover parts of earlier ones. The fill colour should match the
 * background, since it stands for the open areas of an icon.
 */
#include "look/Icons.h"

#include <cmath>

#include "look/Drawing.h"
#include "look/Palette.h"

namespace artwork {

namespace {

using drawing::ellipse;
using drawing::hollowEllipse;
using drawing::line;

RECT box(int x, int y, int left, int top, int right, int bottom) { return {x + left, y + top, x + right, y + bottom}; }
POINT at(int x, int y, int dx, int dy) { return {x + dx, y + dy}; }

void magnifier(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    ellipse(dc, box(x, y, 2, 2, 16, 16), fill, color, 2);
    // The lens has its centre at 9, 9 and a radius of 7, so its rim crosses the diagonal at about
    // 14, where the handle starts.
    line(dc, at(x, y, 14, 14), at(x, y, 21, 21), color, 4);
}

void chest(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    drawing::roundRect(dc, box(x, y, 2, 9, 22, 21), 3, fill, color);
    // The lid overlaps the top row of the chest's body, and the lock comes last because it lies
    // across both.
    drawing::roundRect(dc, box(x, y, 1, 4, 23, 10), 3, color, color);
    drawing::fillRect(dc, box(x, y, 10, 8, 14, 13), palette::accent);
}

void monitor(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    drawing::roundRect(dc, box(x, y, 1, 2, 23, 17), 3, fill, color);
    const POINT pulse[] = {at(x, y, 3, 10), at(x, y, 8, 10), at(x, y, 10, 5), at(x, y, 13, 14),
                           at(x, y, 15, 9), at(x, y, 21, 9)};
    // Six points make five segments; the bound i + 1 keeps pulse[i + 1] inside the array.
    for (int i = 0; i + 1 < 6; ++i)
        line(dc, pulse[i], pulse[i + 1], palette::shieldGreen, 2);
    drawing::fillRect(dc, box(x, y, 9, 18, 15, 20), color);
    drawing::fillRect(dc, box(x, y, 6, 20, 18, 22), color);
}

void ignored(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    ellipse(dc, box(x, y, 2, 2, 22, 22), fill, color, 2);
    // The slash ends short of the ring, which crosses the diagonal at about 5 and 19.
    line(dc, at(x, y, 6, 6), at(x, y, 18, 18), color, 3);
}

void gear(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    const double centre = 12;
    POINT teeth[32];
    // Makes eight teeth of four points each, one point every 11.25 degrees. Points 0 and 1 lie at
    // radius 11 and points 2 and 3 at radius 8, so i / 2 changes the radius after every second
    // point. Point 0 becomes 23, 12 and point 2 becomes 19, 15 within the cell.
    for (int i = 0; i < 32; ++i) {
        const double angle = i * 3.14159265358979 / 16;
        const double radius = (i / 2) % 2 == 0 ? 11 : 8;
        teeth[i] = {x + static_cast<int>(std::lround(centre + radius * std::cos(angle))),
                    y + static_cast<int>(std::lround(centre + radius * std::sin(angle)))};
    }
    drawing::polygon(dc, teeth, 32, color, color);
    // The hub is painted over the solid wheel in the fill colour and so looks like a hole.
    ellipse(dc, box(x, y, 8, 8, 16, 16), fill, color);
}

void toolbox(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    // The handle goes first so that the box drawn next covers its lower end.
    drawing::roundRect(dc, box(x, y, 8, 3, 16, 9), 2, fill, color);
    drawing::roundRect(dc, box(x, y, 1, 7, 23, 21), 3, fill, color);
    drawing::fillRect(dc, box(x, y, 1, 12, 23, 14), color);
    drawing::fillRect(dc, box(x, y, 10, 11, 14, 16), palette::accent);
}

void globe(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    ellipse(dc, box(x, y, 1, 1, 21, 21), fill, color, 2);
    // The narrow ellipse is a meridian and must stay hollow, or it would hide the globe's fill;
    // the line below it is the equator.
    hollowEllipse(dc, box(x, y, 7, 1, 15, 21), color, 1);
    line(dc, at(x, y, 2, 11), at(x, y, 20, 11), color, 1);
    // The arrow head points down, and the shaft drawn after it overlaps it by one pixel so that no
    // gap shows.
    const POINT arrow[] = {at(x, y, 17, 13), at(x, y, 24, 13), at(x, y, 20, 18)};
    drawing::polygon(dc, arrow, 3, palette::shieldGreen, palette::shieldGreen);
    drawing::fillRect(dc, box(x, y, 19, 7, 22, 14), palette::shieldGreen);
}

void help(HDC dc, int x, int y, COLORREF color, COLORREF fill) {
    ellipse(dc, box(x, y, 1, 1, 23, 23), fill, color, 2);
    // The text gets the same box as the circle, so centring in it puts the mark in the middle.
    drawing::text(dc, "?", box(x, y, 1, 1, 23, 23), {"Arial", 12, true}, color,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

void drawNavigationIcon(HDC dc, NavigationIcon icon, int x, int y, COLORREF color, COLORREF fill) {
    // There is no default case: a new NavigationIcon value draws nothing until it gets a case
    // here.
    switch (icon) {
    case NavigationIcon::Scan:
        return magnifier(dc, x, y, color, fill);
    case NavigationIcon::Quarantine:
        return chest(dc, x, y, color, fill);
    case NavigationIcon::Monitor:
        return monitor(dc, x, y, color, fill);
    case NavigationIcon::Ignored:
        return ignored(dc, x, y, color, fill);
    case NavigationIcon::Settings:
        return gear(dc, x, y, color, fill);
    case NavigationIcon::Workshop:
        return toolbox(dc, x, y, color, fill);
    case NavigationIcon::Update:
        return globe(dc, x, y, color, fill);
    case NavigationIcon::Help:
        return help(dc, x, y, color, fill);
    }
}

void drawShield(HDC dc, const RECT& area) {
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    // Converts percentages to pixels, rounding down: in a 44 x 55 shield, p(50, 6) lies 22 pixels
    // right and 3 down.
    const auto p = [&](int px, int py) { return POINT{area.left + w * px / 100, area.top + h * py / 100}; };
    const POINT outer[] = {p(50, 0), p(100, 12), p(96, 55), p(50, 100), p(4, 55), p(0, 12)};
    drawing::polygon(dc, outer, 6, palette::white, palette::white);
    // This smaller outline is painted over the white one and leaves a white rim around the shield.
    const POINT inner[] = {p(50, 6), p(93, 16), p(89, 54), p(50, 93), p(11, 54), p(7, 16)};
    drawing::polygon(dc, inner, 6, palette::shieldGreen, palette::shieldGreen);
    // The check mark of a clean system.
    const int stroke = w / 9 > 2 ? w / 9 : 2;
    line(dc, p(28, 50), p(45, 68), palette::white, stroke);
    line(dc, p(45, 68), p(75, 32), palette::white, stroke);
}

} // namespace artwork
