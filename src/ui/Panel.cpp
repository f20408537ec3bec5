/*
 * Draws a panel's bevel and caption, and offers each message to the child controls' dispatch
 * before the painted control's own handling.
 */
#include "ui/Panel.h"

namespace ui {

void Panel::paint(HDC dc, const RECT& client) {
    RECT area = client;
    // BF_ADJUST shrinks area to the inside of the edge, so the caption is centred within the
    // bevel.
    if (bevel_ != Bevel::None)
        DrawEdge(dc, &area, bevel_ == Bevel::Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                 BF_RECT | BF_ADJUST);
    std::string caption = text();
    if (caption.empty())
        return;
    SetTextColor(dc, fontColor().value_or(GetSysColor(COLOR_WINDOWTEXT)));
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT Panel::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto result = detail::dispatchToChild(message, wParam, lParam, background_))
        return *result;
    return PaintedControl::windowProc(message, wParam, lParam);
}

} // namespace ui
