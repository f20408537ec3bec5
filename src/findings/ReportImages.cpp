/*
 * Draws the two node pictures with GDI and adds them to the image list after a blank and two check
 * boxes. The order of the add calls fixes the indexes, which ReportTree repeats as its state and
 * image constants, so both must change together.
 */
#include "findings/ReportImages.h"

#include "ui/Gdi.h"

namespace {

// A sheet of paper with a folded corner.
void paintFinding(HDC dc, const RECT& area) {
    const int left = area.left + 3, top = area.top + 1, right = area.right - 4, bottom = area.bottom - 2;
    const POINT outline[] = {{left, top}, {right - 4, top}, {right, top + 4}, {right, bottom}, {left, bottom}};
    ui::Brush paper = ui::solidBrush(RGB(255, 255, 255));
    const HGDIOBJ oldBrush = SelectObject(dc, paper.get());
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, outline, 5);
    MoveToEx(dc, right - 4, top, nullptr);
    LineTo(dc, right - 4, top + 4);
    // LineTo leaves out its end point, hence right + 1 to reach the outline.
    LineTo(dc, right + 1, top + 4);
    // For a 16 by 16 area at the origin, top is 1 and bottom 14, so the text lines fall on rows 7,
    // 9 and 11.
    for (int line = top + 6; line < bottom - 1; line += 2) {
        MoveToEx(dc, left + 2, line, nullptr);
        LineTo(dc, right - 1, line);
    }
    // The old objects go back before the brush is destroyed, as GDI must not delete a selected
    // one.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// A red disc with a white exclamation mark.
void paintThreat(HDC dc, const RECT& area) {
    ui::Brush red = ui::solidBrush(RGB(204, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, red.get());
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, area.left + 1, area.top + 1, area.right, area.bottom);
    ui::Brush white = ui::solidBrush(RGB(255, 255, 255));
    const int middle = (area.left + area.right) / 2;
    // FillRect excludes the right and bottom edges: with middle at 8 the bar covers columns 7 to
    // 9.
    const RECT bar{middle - 1, area.top + 4, middle + 2, area.top + 10};
    const RECT dot{middle - 1, area.top + 11, middle + 2, area.top + 13};
    FillRect(dc, &bar, white.get());
    FillRect(dc, &dot, white.get());
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

} // namespace

void addReportImages(ui::ImageList& images) {
    images.addBlank();
    images.addCheckBox(false);
    images.addCheckBox(true);
    images.add(paintFinding);
    images.add(paintThreat);
}
