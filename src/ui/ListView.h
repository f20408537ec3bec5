#pragma once
// A list in report style: rows of a caption and sub-items under column headers, with
// optional check boxes and pictures.
#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ImageList.h"

namespace ui {

struct ListViewOptions {
    bool checkBoxes = false;
    bool fullRowSelect = true;
    bool multiSelect = false;
    bool sorted = false;  // by caption, ascending
    bool showHeader = true;
};

// One row: its caption, then the texts of the columns after it.
using ListRow = std::vector<std::string>;

class ListView : public Control {
public:
    ListView(const Window& parent, const std::string& name, const Rect& place,
             const ListViewOptions& options = {});

    void addColumn(const std::string& caption, int width);
    void setSmallImages(const ImageList& images) {
        send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.handle()));
    }

    // Adds a row and returns its index (with sorting, where it landed).
    int addItem(const std::string& caption, int image = -1);
    void setSubItem(int row, int column, const std::string& text);
    // Adds many rows far faster than one by one: the list is drawn once, at the end, and
    // an empty sorted list gets them in order by one sort (lstrcmpi's order) instead of a
    // search for each (which under Wine walks every row: 100,000 rows took minutes).
    void addRows(std::vector<ListRow> rows);
    void deleteItem(int row) { send(LVM_DELETEITEM, static_cast<WPARAM>(row)); }
    void clear() { send(LVM_DELETEALLITEMS); }
    int count() const { return static_cast<int>(send(LVM_GETITEMCOUNT)); }
    // column 0 is the caption.
    std::string itemText(int row, int column = 0) const;

    // The first selected row, or -1.
    int selectedIndex() const {
        return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int selectedCount() const { return static_cast<int>(send(LVM_GETSELECTEDCOUNT)); }
    bool selected(int row) const { return itemState(row, LVIS_SELECTED) != 0; }
    void setSelected(int row, bool selected);

    bool checked(int row) const { return (itemState(row, LVIS_STATEIMAGEMASK) >> 12) == 2; }
    void setChecked(int row, bool checked);

    std::function<void()> onSelectionChanged;
    std::function<void(int row)> onItemChecked;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

    bool notify(const NMHDR& header, LRESULT& result) override;

private:
    UINT itemState(int row, UINT mask) const {
        return static_cast<UINT>(send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    void setItemState(int row, UINT state, UINT mask);
};

} // namespace ui
