#pragma once
// The colours of the program's pictures and pages, in one place so they match.
#include <windows.h>

namespace palette {

inline constexpr COLORREF navy = RGB(22, 46, 92);
inline constexpr COLORREF blue = RGB(44, 92, 164);
inline constexpr COLORREF lightBlue = RGB(176, 200, 234);
inline constexpr COLORREF paleBlue = RGB(226, 234, 246);
inline constexpr COLORREF columnBack = RGB(238, 242, 249);
inline constexpr COLORREF white = RGB(255, 255, 255);
inline constexpr COLORREF text = RGB(20, 32, 56);
inline constexpr COLORREF greyText = RGB(150, 156, 168);
inline constexpr COLORREF accent = RGB(236, 140, 30);
inline constexpr COLORREF shieldGreen = RGB(64, 160, 84);
inline constexpr COLORREF danger = RGB(200, 48, 40);

} // namespace palette
