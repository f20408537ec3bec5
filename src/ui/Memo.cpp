/*
 * Builds up a text in a multi-line edit control by inserting at computed positions, so adding does
 * not read the existing text back; only splitting it into lines does. Whether the text ends in a
 * line break decides where an addition goes.
 */
#include "ui/Memo.h"

namespace ui {
namespace {

DWORD scrollStyle(ScrollBars bars) {
    switch (bars) {
    case ScrollBars::Vertical:
        return WS_VSCROLL;
    case ScrollBars::Horizontal:
        // ES_AUTOHSCROLL turns off the edit control's word wrap, so long lines run on under the
        // bar.
        return WS_HSCROLL | ES_AUTOHSCROLL;
    case ScrollBars::Both:
        return WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL;
    case ScrollBars::None:
        break;
    }
    return 0;
}

} // namespace

Memo::Memo(const Window& parent, const std::string& name, const Rect& place,
           ScrollBars scrollBars, bool readOnly)
    : Control(parent, "EDIT", name, "",
              ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | scrollStyle(scrollBars) |
                  (readOnly ? ES_READONLY : 0),
              WS_EX_CLIENTEDGE, place) {
    // The largest text the system allows (64 KB on Windows 95/98, far more on NT).
    send(EM_LIMITTEXT, 0);
}

void Memo::insertAt(int position, const std::string& text) {
    // An empty selection makes EM_REPLACESEL insert instead of replace; FALSE means the insertion
    // cannot be undone.
    send(EM_SETSEL, static_cast<WPARAM>(position), position);
    send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Whether the text ends in a line break, found without reading the whole text: the last
// (visual) line then starts at the end.
bool Memo::endsWithLineBreak() const {
    int length = GetWindowTextLengthA(hwnd_);
    auto lastLine = static_cast<int>(send(EM_GETLINECOUNT)) - 1;
    return length > 0 && static_cast<int>(send(EM_LINEINDEX, static_cast<WPARAM>(lastLine))) == length;
}

void Memo::addLine(const std::string& line) {
    int length = GetWindowTextLengthA(hwnd_);
    // An unfinished last line is closed first: "a" plus the line "b" gives "a\r\nb\r\n".
    bool open = length > 0 && !endsWithLineBreak();
    insertAt(length, (open ? "\r\n" : "") + line + "\r\n");
}

void Memo::appendToLastLine(const std::string& addition) {
    int length = GetWindowTextLengthA(hwnd_);
    // Two back from the end is just before the CR LF: in "a\r\n", length 3, " OK" goes in at 1.
    insertAt(endsWithLineBreak() ? length - 2 : length, addition);
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> result;
    std::string all = text();
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            result.push_back(all.substr(start));
            break;
        }
        // Empty lines inside the text are kept, while a final line break adds none:
        // "a\r\n\r\nb\r\n" gives "a", "" and "b".
        result.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return result;
}

void Memo::scrollToEnd() {
    int length = GetWindowTextLengthA(hwnd_);
    send(EM_SETSEL, static_cast<WPARAM>(length), length);
    send(EM_SCROLLCARET);
}

} // namespace ui
