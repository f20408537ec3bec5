/*
 * Paints an open box into a bitmap of the requested size, with sheets sticking out of it for the
 * full picture. Coordinates are derived from the size by whole-number division. The parts are
 * painted from back to front, so a later one covers what lies behind it.
 */
#include "remediation/Quarantine/QuarantinePictures.h"

#include "ui/Gdi.h"

namespace {

const COLORREF white = RGB(255, 255, 255);
const COLORREF outline = RGB(64, 64, 64);
const COLORREF boxFront = RGB(200, 164, 104);
const COLORREF boxInside = RGB(120, 90, 50);

void fillPolygon(HDC dc, const POINT* points, int count, COLORREF fill) {
    // Polygon fills with this brush and draws the edge with the pen that paintQuarantine has
    // already selected.
    const ui::Brush brush = ui::solidBrush(fill);
    const ui::SelectObjectScope selected(dc, brush.get());
    Polygon(dc, points, count);
}

// An open box seen from the front; its inside shows above the front panel.
void drawBox(HDC dc, int size) {
    const int left = size / 8;
    const int right = size - size / 8;
    const int rim = size * 3 / 8;
    // For size 48, left is 6, right 42 and rim 18, so the inside reaches up to y = 12.
    const POINT inside[] = {{left, rim}, {left + size / 8, rim - size / 8}, {right - size / 8, rim - size / 8}, {right, rim}};
    fillPolygon(dc, inside, 4, boxInside);
    const POINT front[] = {{left, rim}, {right, rim}, {right - size / 16, size - 2}, {left + size / 16, size - 2}};
    fillPolygon(dc, front, 4, boxFront);
}

ui::Bitmap paintQuarantine(int size, bool full) {
    return ui::paintBitmap(size, size, [size, full](HDC dc) {
        const RECT all{0, 0, size, size};
        const ui::Brush background = ui::solidBrush(white);
        FillRect(dc, &all, background.get());
        const ui::Pen pen(CreatePen(PS_SOLID, 1, outline));
        const ui::SelectObjectScope selected(dc, pen.get());
        if (full) {
            // Two papers and a red warning sheet stick out of the box.
            const COLORREF sheets[] = {RGB(255, 255, 255), RGB(230, 230, 230), RGB(200, 40, 40)};
            for (int i = 0; i < 3; ++i) {
                // For size 48 the sheets start at x = 12, 20 and 28 with tops at 6, 10 and 6. They
                // end at y = 24, below the rim at 18, so the box front drawn afterwards hides
                // their lower ends.
                const int x = size / 4 + i * size / 6;
                const int top = size / 8 + (i % 2) * size / 12;
                const POINT sheet[] = {{x, top}, {x + size / 4, top + size / 16}, {x + size / 5, size / 2}, {x - size / 20, size / 2}};
                fillPolygon(dc, sheet, 4, sheets[i]);
            }
        }
        drawBox(dc, size);
    });
}

} // namespace

ui::Bitmap emptyQuarantinePicture(int size) { return paintQuarantine(size, false); }

ui::Bitmap fullQuarantinePicture(int size) { return paintQuarantine(size, true); }
