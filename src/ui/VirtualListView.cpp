#include "ui/VirtualListView.h"

#include <algorithm>
#include <numeric>

namespace ui {
namespace {

constexpr int unchecked = 1;
constexpr int ticked = 2;

// The order of lstrcmpi, through one sort key per caption: comparing keys costs a
// fraction of a locale comparison.
std::string sortKeyOf(const std::string& caption) {
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, caption.c_str(), -1, nullptr, 0);
    std::string key(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        LCMapStringA(LOCALE_USER_DEFAULT, flags, caption.c_str(), -1, key.data(), size);
    return key;
}

// Whether caption begins with (or, whole, equals) text, letter case aside.
bool captionMatches(const std::string& caption, const std::string& text, bool whole) {
    if (caption.size() < text.size() || (whole && caption.size() != text.size()))
        return false;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.c_str(), static_cast<int>(text.size()),
                          text.c_str(), static_cast<int>(text.size())) == CSTR_EQUAL;
}

std::string ansiOf(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), size, nullptr, nullptr);
    ansi.resize(ansi.size() - 1);
    return ansi;
}

} // namespace

VirtualListView::VirtualListView(const Window& parent, const std::string& name, const Rect& place,
                                 const VirtualListViewOptions& options)
    : Control(parent, WC_LISTVIEWA, name, "",
              LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE,
              place),
      checkBoxes_(options.checkBoxes) {
    const DWORD extended = (checkBoxes_ ? LVS_EX_CHECKBOXES : 0) | LVS_EX_FULLROWSELECT;
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    // The check boxes are ours: the control asks for them with the texts, also when
    // another program reads a row's state.
    if (checkBoxes_)
        send(LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK);
}

void VirtualListView::addColumn(const std::string& caption, int width) {
    const int index = static_cast<int>(SendMessageA(
        reinterpret_cast<HWND>(send(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0));
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(caption.c_str());
    column.cx = width;
    column.iSubItem = index;
    send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

int VirtualListView::addRow(ListRow row) {
    const std::string key = sortKeyOf(row.front());
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), key, [](const std::string& wanted, const Row& other) {
        return wanted < sortKeyOf(other.texts.front());
    });
    const int index = static_cast<int>(at - rows_.begin());
    const int selected = selectedIndex();
    rows_.insert(at, Row{std::move(row)});
    showCount(selected >= index ? selected + 1 : selected);
    return index;
}

void VirtualListView::addRows(std::vector<ListRow> rows) {
    // The rows held come first, so that among equal captions they stay before the new.
    std::vector<Row> all = std::move(rows_);
    all.reserve(all.size() + rows.size());
    for (ListRow& row : rows)
        all.push_back(Row{std::move(row)});
    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const Row& row : all)
        keys.push_back(sortKeyOf(row.texts.front()));
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });

    const int selectedBefore = selectedIndex();
    int selected = -1;
    rows_.clear();
    rows_.reserve(all.size());
    for (const std::size_t from : order) {
        if (static_cast<int>(from) == selectedBefore)
            selected = static_cast<int>(rows_.size());
        rows_.push_back(std::move(all[from]));
    }
    showCount(selected);
}

void VirtualListView::deleteRow(int row) {
    rows_.erase(rows_.begin() + row);
    // The control moves the selection of the rows below up by one itself.
    send(LVM_DELETEITEM, static_cast<WPARAM>(row));
}

std::vector<ListRow> VirtualListView::takeCheckedRows() {
    const int selectedBefore = selectedIndex();
    int selected = -1;
    std::vector<ListRow> taken;
    std::vector<Row> kept;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].checked) {
            taken.push_back(std::move(rows_[row].texts));
            continue;
        }
        if (static_cast<int>(row) == selectedBefore)
            selected = static_cast<int>(kept.size());
        kept.push_back(std::move(rows_[row]));
    }
    rows_ = std::move(kept);
    showCount(selected);
    return taken;
}

void VirtualListView::clear() {
    rows_.clear();
    send(LVM_DELETEALLITEMS);
}

std::string VirtualListView::itemText(int row, int column) const {
    if (row < 0 || row >= count() || column < 0)
        return {};
    const ListRow& texts = rows_[static_cast<std::size_t>(row)].texts;
    return static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)] : std::string();
}

void VirtualListView::setSelected(int row, bool selected) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = selected ? item.stateMask : 0;
    send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void VirtualListView::setChecked(int row, bool checked) {
    rows_.at(static_cast<std::size_t>(row)).checked = checked;
    send(LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void VirtualListView::checkAll() {
    for (Row& row : rows_)
        row.checked = true;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void VirtualListView::showCount(int selected) {
    send(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows_.size()), LVSICF_NOSCROLL);
    setSelected(-1, false);
    if (selected >= 0)
        setSelected(selected, true);
}

void VirtualListView::toggle(int row) {
    if (row >= 0 && row < count())
        setChecked(row, !checked(row));
}

void VirtualListView::fill(LVITEMA& item) const {
    if (item.iItem < 0 || item.iItem >= count())
        return;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        lstrcpynA(item.pszText, itemText(item.iItem, item.iSubItem).c_str(), item.cchTextMax);
    if ((item.mask & LVIF_STATE) && checkBoxes_) {
        const bool isChecked = rows_[static_cast<std::size_t>(item.iItem)].checked;
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(isChecked ? ticked : unchecked);
    }
}

// LVM_FINDITEM and typing in the list: the first caption from the start row on that
// equals the text or, with LVFI_PARTIAL, begins with it; LVFI_WRAP goes on from the top.
int VirtualListView::find(const NMLVFINDITEMA& request, const std::string& text) const {
    const UINT flags = request.lvfi.flags;
    if (!(flags & (LVFI_STRING | LVFI_PARTIAL)) || count() == 0)
        return -1;
    const bool whole = !(flags & LVFI_PARTIAL);
    const int start = request.iStart >= 0 && request.iStart < count() ? request.iStart : 0;
    const int steps = (flags & LVFI_WRAP) ? count() : count() - start;
    for (int step = 0; step < steps; ++step) {
        const int row = (start + step) % count();
        if (captionMatches(rows_[static_cast<std::size_t>(row)].texts.front(), text, whole))
            return row;
    }
    return -1;
}

bool VirtualListView::notify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
    case LVN_GETDISPINFOA:
        fill(const_cast<LVITEMA&>(reinterpret_cast<const NMLVDISPINFOA&>(header).item));
        result = 0;
        return true;
    case LVN_ODFINDITEMA: {
        const auto& request = reinterpret_cast<const NMLVFINDITEMA&>(header);
        result = find(request, request.lvfi.psz ? request.lvfi.psz : "");
        return true;
    }
    case LVN_ODFINDITEMW: {
        // Wine asks in wide text whatever format the parent chose.
        const auto& wide = reinterpret_cast<const NMLVFINDITEMW&>(header);
        NMLVFINDITEMA request{};
        request.iStart = wide.iStart;
        request.lvfi.flags = wide.lvfi.flags;
        result = find(request, wide.lvfi.psz ? ansiOf(wide.lvfi.psz) : std::string());
        return true;
    }
    case LVN_KEYDOWN:
        // The control leaves the check boxes of owner data to the owner: Space and a
        // click on the box toggle them here.
        if (checkBoxes_ && reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_SPACE)
            toggle(static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
        result = 0;
        return true;
    case NM_CLICK: {
        if (checkBoxes_) {
            LVHITTESTINFO hit{};
            GetCursorPos(&hit.pt);
            ScreenToClient(hwnd_, &hit.pt);
            send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.flags & LVHT_ONITEMSTATEICON)
                toggle(hit.iItem);
        }
        if (onClick)
            onClick();
        result = 0;
        return true;
    }
    }
    return false;
}

} // namespace ui
