/*
 * Turns a font description into a GDI font, scaling points to pixels by the screen's resolution.
 */
#include "ui/Font.h"

namespace ui {

FontHandle createFont(const FontSpec& style) {
    HDC screen = GetDC(nullptr);
    // A negative height means character height without internal leading. At 96 DPI, 8 points are 8
    // * 96 / 72 = 10.67, rounded to -11.
    int height = -MulDiv(style.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style.italic;
    font.lfUnderline = style.underline;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Cuts longer face names to 31 characters plus the terminator.
    lstrcpynA(font.lfFaceName, style.face.c_str(), LF_FACESIZE);
    return FontHandle(CreateFontIndirectA(&font));
}

} // namespace ui
