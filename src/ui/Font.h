#pragma once
// A font by face, size in points and style; the program's default is Arial 8.
#include <string>
#include <windows.h>

#include "ui/Gdi.h"

namespace ui {

struct FontSpec {
    std::string face = "Arial";
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

using FontHandle = GdiObject<HFONT>;

FontHandle createFont(const FontSpec& style);

} // namespace ui
