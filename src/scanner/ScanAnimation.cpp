#include "scanner/ScanAnimation.h"

#include <cmath>

namespace {

constexpr int frameSize = 64;
constexpr int frameCount = 16;

void drawPage(HDC dc) {
    RECT background{0, 0, frameSize, frameSize};
    ui::Brush white = ui::solidBrush(RGB(255, 255, 255));
    FillRect(dc, &background, white.get());

    ui::Brush paper = ui::solidBrush(RGB(250, 250, 244));
    ui::Pen edge(CreatePen(PS_SOLID, 1, RGB(120, 120, 140)));
    ui::SelectObjectScope brushScope(dc, paper.get());
    ui::SelectObjectScope penScope(dc, edge.get());
    Rectangle(dc, 12, 6, 52, 58);

    ui::Pen line(CreatePen(PS_SOLID, 1, RGB(150, 160, 190)));
    ui::SelectObjectScope lineScope(dc, line.get());
    for (int y = 14; y <= 50; y += 6) {
        MoveToEx(dc, 17, y, nullptr);
        LineTo(dc, y % 12 == 2 ? 40 : 47, y);
    }
}

void drawGlass(HDC dc, int centreX, int centreY) {
    ui::Pen handle(CreatePen(PS_SOLID, 4, RGB(90, 60, 30)));
    {
        ui::SelectObjectScope penScope(dc, handle.get());
        MoveToEx(dc, centreX + 6, centreY + 6, nullptr);
        LineTo(dc, centreX + 14, centreY + 14);
    }
    ui::Pen rim(CreatePen(PS_SOLID, 2, RGB(40, 70, 140)));
    ui::Brush lens = ui::solidBrush(RGB(200, 225, 255));
    ui::SelectObjectScope penScope(dc, rim.get());
    ui::SelectObjectScope brushScope(dc, lens.get());
    Ellipse(dc, centreX - 9, centreY - 9, centreX + 10, centreY + 10);
}

} // namespace

std::vector<ui::Bitmap> ScanAnimationFrames() {
    std::vector<ui::Bitmap> frames;
    frames.reserve(frameCount);
    for (int i = 0; i < frameCount; ++i) {
        // The glass circles over the page, one turn per loop.
        const double angle = 2 * 3.14159265358979 * i / frameCount;
        const int x = 30 + static_cast<int>(std::lround(11 * std::cos(angle)));
        const int y = 29 + static_cast<int>(std::lround(14 * std::sin(angle)));
        frames.push_back(ui::paintBitmap(frameSize, frameSize, [&](HDC dc) {
            drawPage(dc);
            drawGlass(dc, x, y);
        }));
    }
    return frames;
}
