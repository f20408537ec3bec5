/*
 * Reads texts and selected indexes out of a system list box by messages, turning LB_ERR replies
 * into empty results.
 */
#include "ui/ListBox.h"

#include <algorithm>
#include <vector>

namespace ui {

ListBox::ListBox(const Window& parent, const std::string& name, const Rect& place,
                 const ListBoxOptions& options, DWORD extraStyle)
    : Control(parent, "LISTBOX", name, "",
              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | extraStyle |
                  (options.sorted ? LBS_SORT : 0) | (options.multiSelect ? LBS_EXTENDEDSEL : 0) |
                  (options.horizontalScrollBar ? WS_HSCROLL : 0),
              WS_EX_CLIENTEDGE, place) {}

std::string ListBox::item(int index) const {
    LRESULT length = send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    // LB_GETTEXTLEN leaves out the terminating zero that LB_GETTEXT writes, hence the extra byte.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

int ListBox::selectedCount() const {
    if (multiSelect())
        return static_cast<int>(send(LB_GETSELCOUNT));
    // LB_GETSELCOUNT fails on a single-selection box, so the count comes from the current item.
    return itemIndex() >= 0 ? 1 : 0;
}

std::vector<int> ListBox::selectedIndexes() const {
    std::vector<int> indexes(static_cast<size_t>(std::max(selectedCount(), 0)));
    if (indexes.empty())
        return indexes;
    // A single-selection box answers LB_ERR here, which gives an empty list even with an item
    // selected.
    const LRESULT found = send(LB_GETSELITEMS, indexes.size(), reinterpret_cast<LPARAM>(indexes.data()));
    indexes.resize(found == LB_ERR ? 0 : static_cast<size_t>(found));
    return indexes;
}

} // namespace ui
