#pragma once
// The icons of the navigation buttons: 24 x 24 pixels drawn at the given corner.
#include <windows.h>

#include "look/Artwork.h"

namespace artwork {

void drawNavigationIcon(HDC dc, NavigationIcon icon, int x, int y, COLORREF color, COLORREF fill);
// The shield emblem filling the rectangle (its height about 1.25 times its width).
void drawShield(HDC dc, const RECT& area);

} // namespace artwork
