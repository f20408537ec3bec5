#pragma once
// A list in report style whose rows the program holds (an owner-data list view): the
// control keeps only the selection and asks for the texts and check boxes of the rows
// it shows, so a hundred thousand rows show as fast as ten. Rows stand in the order of
// their captions, the order lstrcmpi gives.
#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

struct VirtualListViewOptions {
    bool checkBoxes = false;
};

// One row: its caption (never left out), then the texts of the columns after it.
using ListRow = std::vector<std::string>;

class VirtualListView : public Control {
public:
    VirtualListView(const Window& parent, const std::string& name, const Rect& place,
                    const VirtualListViewOptions& options = {});

    void addColumn(const std::string& caption, int width);

    // Puts a row at its place by caption (after rows of an equal one) and returns its
    // index. The selection stays on the row it was on.
    int addRow(ListRow row);
    // Many rows with one sort instead of a search for each.
    void addRows(std::vector<ListRow> rows);
    void deleteRow(int row);
    // Removes the ticked rows and hands them back in their order.
    std::vector<ListRow> takeCheckedRows();
    void clear();
    int count() const { return static_cast<int>(rows_.size()); }
    // column 0 is the caption; empty for a cell the row has no text for.
    std::string itemText(int row, int column = 0) const;

    // The selected row, or -1 (one row at most is selected).
    int selectedIndex() const {
        return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    void setSelected(int row, bool selected);

    bool checked(int row) const { return rows_.at(static_cast<std::size_t>(row)).checked; }
    void setChecked(int row, bool checked);
    void checkAll();

    // A click anywhere on the list (after a click on a check box has toggled it).
    std::function<void()> onClick;

    bool notify(const NMHDR& header, LRESULT& result) override;

private:
    struct Row {
        ListRow texts;
        bool checked = false;
    };

    // The count told to the control; the selection is put back on the row at selected
    // (or cleared for -1), since the control keeps it by index.
    void showCount(int selected);
    void toggle(int row);
    void fill(LVITEMA& item) const;
    int find(const NMLVFINDITEMA& request, const std::string& text) const;

    std::vector<Row> rows_;
    bool checkBoxes_;
};

} // namespace ui
