/*
 * Drives a system list view in report style by messages and turns its notifications into
 * callbacks. Columns come first, then rows: a row is inserted with its caption, and the index that
 * returns is used to fill its sub-items. Selection, focus and check marks go through one
 * item-state message, a check being a state image number. Bulk adding into an empty sorted list
 * sorts the rows beforehand and switches the control's own sorting off while they go in.
 */
#include "ui/ListView.h"

#include <algorithm>

namespace ui {
namespace {

// The order of lstrcmpi, through one sort key per caption: comparing keys costs a
// fraction of a locale comparison.
std::string sortKeyOf(const std::string& caption) {
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    // The first call only asks for the size, which includes the key's terminating zero; a failure
    // gives an empty key, which sorts before the others.
    const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, caption.c_str(), -1, nullptr, 0);
    std::string key(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        LCMapStringA(LOCALE_USER_DEFAULT, flags, caption.c_str(), -1, key.data(), size);
    return key;
}

void sortByCaption(std::vector<ListRow>& rows) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(sortKeyOf(rows[i].front()), i);
    // std::string compares bytes as unsigned, as sort keys need. The stable sort keeps rows with
    // equal captions in the order they came.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

} // namespace

// LVS_SHAREIMAGELISTS keeps the control from destroying the image lists it is given, which their
// ImageList objects own.
ListView::ListView(const Window& parent, const std::string& name, const Rect& place,
                   const ListViewOptions& options)
    : Control(parent, WC_LISTVIEWA, name, "",
              LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP |
                  (options.multiSelect ? 0 : LVS_SINGLESEL) |
                  (options.sorted ? LVS_SORTASCENDING : 0) |
                  (options.showHeader ? 0 : LVS_NOCOLUMNHEADER),
              WS_EX_CLIENTEDGE, place) {
    DWORD extended = (options.checkBoxes ? LVS_EX_CHECKBOXES : 0) |
                     (options.fullRowSelect ? LVS_EX_FULLROWSELECT : 0);
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
}

void ListView::addColumn(const std::string& caption, int width) {
    // The header's item count is the next free column index, so columns stand in the order they
    // are added.
    int index = static_cast<int>(SendMessageA(
        reinterpret_cast<HWND>(send(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0));
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(caption.c_str());
    column.cx = width;
    column.iSubItem = index;
    send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

int ListView::addItem(const std::string& caption, int image) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = count();
    item.pszText = const_cast<char*>(caption.c_str());
    item.iImage = image;
    return static_cast<int>(send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// Every row must hold at least its caption, since front() is taken of each.
void ListView::addRows(std::vector<ListRow> rows) {
    const LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    // Rows already present would have to be merged with the new ones, so a filled list leaves the
    // placing to the control.
    const bool sortHere = (style & LVS_SORTASCENDING) != 0 && count() == 0;
    if (sortHere) {
        sortByCaption(rows);
        // Without the style each row lands at the end, where addItem asks for it, so the sorted
        // order holds without a search.
        SetWindowLongA(hwnd_, GWL_STYLE, style & ~LVS_SORTASCENDING);
    }
    setRedraw(false);
    send(LVM_SETITEMCOUNT, static_cast<WPARAM>(count() + static_cast<int>(rows.size())));
    for (const ListRow& row : rows) {
        const int index = addItem(row.front());
        for (std::size_t column = 1; column < row.size(); ++column)
            setSubItem(index, static_cast<int>(column), row[column]);
    }
    if (sortHere)
        SetWindowLongA(hwnd_, GWL_STYLE, style);
    setRedraw(true);
}

void ListView::setSubItem(int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string ListView::itemText(int row, int column) const {
    // Texts longer than 1023 characters come back cut.
    char buffer[1024] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

void ListView::setItemState(int row, UINT state, UINT mask) {
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListView::setSelected(int row, bool selected) {
    UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
    setItemState(row, selected ? mask : 0, mask);
}

void ListView::setChecked(int row, bool checked) {
    // State image 1 is the empty box and 2 the ticked one; 2 becomes 0x2000, which checked()
    // shifts right by 12 to get 2 back.
    setItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

bool ListView::notify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!(change.uChanged & LVIF_STATE))
            return false;
        // XOR leaves the bits that differ, so a change of focus alone calls neither callback.
        UINT changed = change.uNewState ^ change.uOldState;
        if ((changed & LVIS_SELECTED) && onSelectionChanged)
            onSelectionChanged();
        // The state image changes from 0 to 1 when a row is added: not a user's check.
        if ((changed & LVIS_STATEIMAGEMASK) && (change.uOldState & LVIS_STATEIMAGEMASK) &&
            onItemChecked)
            onItemChecked(change.iItem);
        result = 0;
        return true;
    }
    case NM_CLICK:
        if (onClick)
            onClick();
        result = 0;
        return true;
    case NM_DBLCLK:
        if (onDoubleClick)
            onDoubleClick();
        result = 0;
        return true;
    }
    return false;
}

} // namespace ui
