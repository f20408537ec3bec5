#pragma once
// A list of same-sized pictures for tree and list views. The object owns the list; the
// views only borrow it, so it must outlive them (declare it before them).
#include <windows.h>

#include <commctrl.h>

#include "ui/Bitmap.h"

namespace ui {

class ImageList {
public:
    ImageList(int width, int height);
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    HIMAGELIST handle() const { return list_; }
    int count() const { return ImageList_GetImageCount(list_); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Adds a picture; pixels of the transparent colour show the view's background.
    // Returns the new picture's index.
    int add(const Bitmap& picture, COLORREF transparent = RGB(255, 0, 255));
    // Adds a picture drawn by the painter on the transparent colour.
    int add(const std::function<void(HDC dc, const RECT& area)>& painter);
    // An empty picture: state image 0 means "no state image", so state lists start with it.
    int addBlank();
    // A check box as the system draws it, checked or not (the state images 1 and 2).
    int addCheckBox(bool checked);

private:
    HIMAGELIST list_;
    int width_;
    int height_;
};

} // namespace ui
