#include "ui/Font.h"

namespace ui {

FontHandle createFont(const FontSpec& spec) {
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(spec.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic;
    font.lfUnderline = spec.underline;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynA(font.lfFaceName, spec.face.c_str(), LF_FACESIZE);
    return FontHandle(CreateFontIndirectA(&font));
}

} // namespace ui
