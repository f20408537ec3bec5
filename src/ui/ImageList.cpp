/*
 * Wraps a common-controls image list: a finished bitmap goes in with a colour key, while painters
 * draw on a bitmap prefilled with that key and then take the same path.
 */
#include "ui/ImageList.h"

#include <algorithm>

namespace ui {
namespace {
const COLORREF transparentColor = RGB(255, 0, 255);
}

ImageList::ImageList(int width, int height)
    : list_(ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4)),
      width_(width),
      height_(height) {}

ImageList::~ImageList() {
    if (list_)
        ImageList_Destroy(list_);
}

int ImageList::add(const Bitmap& picture, COLORREF transparent) {
    return ImageList_AddMasked(list_, picture.get(), transparent);
}

int ImageList::add(const std::function<void(HDC dc, const RECT& area)>& painter) {
    RECT area{0, 0, width_, height_};
    Bitmap picture = paintBitmap(width_, height_, [&](HDC dc) {
        // The prefill makes the pixels a painter leaves alone transparent, so one that draws
        // nothing gives a blank picture.
        Brush background = solidBrush(transparentColor);
        FillRect(dc, &area, background.get());
        painter(dc, area);
    });
    return add(picture, transparentColor);
}

int ImageList::addBlank() {
    return add([](HDC, const RECT&) {});
}

int ImageList::addCheckBox(bool checked) {
    return add([checked](HDC dc, const RECT& area) {
        // At most 13 pixels, less in a smaller picture, and centred: in 16 by 16 the box spans 1
        // to 14.
        int box = std::min(13, std::min<int>(area.right, area.bottom));
        RECT check{(area.right - box) / 2, (area.bottom - box) / 2, 0, 0};
        check.right = check.left + box;
        check.bottom = check.top + box;
        DrawFrameControl(dc, &check, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
    });
}

} // namespace ui
