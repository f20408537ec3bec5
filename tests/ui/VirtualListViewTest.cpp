/*
 * Checks a list view that keeps its rows itself, sorted by caption without regard to case, while
 * the Win32 control asks for them by row number. The tests change rows through the object and read
 * them back through the window handle, so both views have to agree. Much of the work is about
 * index shifts: inserting or deleting a row moves the ones after it, and selection and ticks must
 * follow their rows. Expected indexes are therefore positions in sorted order, not in the order of
 * adding.
 */
#include <gtest/gtest.h>

#include "support/UiWindows.h"
#include "ui/Form.h"
#include "ui/VirtualListView.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class ListForm : public ui::Form {
public:
    ListForm()
        : Form({.className = "TVarnholtUiListForm", .caption = "Virtual list view", .clientWidth = 640,
                .clientHeight = 480}) {
        // The form is shown before a test creates its list, so the tests can click and press keys
        // without a further step.
        show();
    }
};

TEST(VirtualListView, RowsStandInCaptionOrderAsTheControlHandsThemToAnyReader) {
    ListForm form;
    ui::VirtualListView list{form, "IgnoredList", {10, 10, 500, 300}, {.checkBoxes = true}};
    for (const char* column : {"Name", "Type", "Description"})
        list.addColumn(column, 150);
    list.addRows({{"C:\\b.exe", "File", "B"}, {"HKEY_USERS\\x", "Registry key", "X"}, {"c:\\a.exe", "File", "A"}});
    // addRow() returns the place the row was sorted into. After a.exe and b.exe, and before
    // HKEY_USERS, that is 2.
    EXPECT_EQ(list.addRow({"C:\\c.exe"}), 2);
    // Several rows added at once must be merged with those already there; this one belongs in
    // front of them all.
    list.addRows({{"C:\\0.exe", "File", "0"}}); // into a list that has rows
    // Read with LVM_GETITEMCOUNT and LVM_GETITEMTEXT, as another program reads them.
    EXPECT_EQ(testsupport::listViewRows(list.hwnd()), (Rows{{"C:\\0.exe", "File", "0"},
                                                            {"c:\\a.exe", "File", "A"},
                                                            {"C:\\b.exe", "File", "B"},
                                                            {"C:\\c.exe", "", ""},
                                                            {"HKEY_USERS\\x", "Registry key", "X"}}));
    EXPECT_EQ(list.itemText(4, 1), "Registry key");
    // With five rows the last index is 4; asking past the end gives an empty text.
    EXPECT_EQ(list.itemText(5), "");
    EXPECT_FALSE(testsupport::isListViewRowChecked(list.hwnd(), 0));
}

// The control keeps the selection by row number; the rows the program adds and
// removes around it must not move it to another row.
TEST(VirtualListView, TheSelectionStaysOnItsRowWhileRowsComeAndGo) {
    ListForm form;
    ui::VirtualListView list{form, "Quarantine", {10, 10, 500, 300}};
    list.addColumn("Name of backup", 300);
    list.addRows({{"Backup-2.dat"}, {"Backup-4.dat"}});
    testsupport::selectListViewRow(list.hwnd(), 1);
    // Compares captions and not indexes, since the index is expected to change while the row stays
    // the same.
    const auto selectedCaption = [&list] { return list.itemText(list.selectedIndex()); };

    // Sorted in above the selection, so the selected index must go from 1 to 2.
    list.addRow({"Backup-1.dat"});
    EXPECT_EQ(selectedCaption(), "Backup-4.dat");
    // Sorted in below the selection, which keeps its index.
    list.addRow({"Backup-5.dat"});
    EXPECT_EQ(selectedCaption(), "Backup-4.dat");
    // Both new rows land above the selection, one of them at the very top, so the index has to
    // move by two, from 2 to 4.
    list.addRows({{"Backup-3.dat"}, {"Backup-0.dat"}});
    EXPECT_EQ(selectedCaption(), "Backup-4.dat");
    // Removes Backup-0.dat; the selected index drops from 4 to 3.
    list.deleteRow(0);
    EXPECT_EQ(selectedCaption(), "Backup-4.dat");
    // Deleting the selected row leaves nothing selected. The selection does not pass to the row
    // that moves up.
    list.deleteRow(list.selectedIndex());
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(testsupport::listViewRows(list.hwnd()),
              (Rows{{"Backup-1.dat"}, {"Backup-2.dat"}, {"Backup-3.dat"}, {"Backup-5.dat"}}));

    // Selects the last row first, so that clear() has a selection to drop.
    list.setSelected(3, true);
    list.clear();
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_TRUE(testsupport::listViewRows(list.hwnd()).empty());
}

TEST(VirtualListView, CheckBoxesToggleByMouseAndSpaceAndTravelWithTheirRows) {
    ListForm form;
    ui::VirtualListView list{form, "IgnoredList", {10, 10, 500, 300}, {.checkBoxes = true}};
    list.addColumn("Name", 300);
    list.addRows({{"a"}, {"b"}, {"c"}});
    int clicks = 0;
    list.onClick = [&clicks] { ++clicks; };

    // Ticking from code is not counted as a click; the count of 2 below comes from the two mouse
    // clicks alone.
    list.setChecked(0, true);
    EXPECT_TRUE(testsupport::isListViewRowChecked(list.hwnd(), 0));
    EXPECT_FALSE(testsupport::isListViewRowChecked(list.hwnd(), 1));
    testsupport::clickListViewCheckBox(list.hwnd(), 2);
    EXPECT_TRUE(list.checked(2));
    // Row 0 was ticked from code, so this click clears it.
    testsupport::clickListViewCheckBox(list.hwnd(), 0);
    EXPECT_FALSE(list.checked(0));
    EXPECT_EQ(clicks, 2);
    testsupport::selectListViewRow(list.hwnd(), 1);
    // Space acts on the selected row, here "b", and leaves the other rows alone.
    testsupport::pressKey(list.hwnd(), VK_SPACE);
    EXPECT_TRUE(list.checked(1));
    EXPECT_FALSE(list.checked(0));

    list.addRow({"B2"}); // between b and c, not ticked
    EXPECT_EQ(list.itemText(2), "B2");
    EXPECT_FALSE(testsupport::isListViewRowChecked(list.hwnd(), 2));
    // "c" moved from row 2 to row 3 and took its tick along, while the new row at 2 did not
    // inherit it.
    EXPECT_TRUE(testsupport::isListViewRowChecked(list.hwnd(), 3));
    // Returns the ticked rows in list order and removes them from the list in the same call.
    EXPECT_EQ(list.takeCheckedRows(), (Rows{{"b"}, {"c"}}));
    EXPECT_EQ(testsupport::listViewRows(list.hwnd()), (Rows{{"a"}, {"B2"}}));

    list.checkAll();
    EXPECT_TRUE(testsupport::isListViewRowChecked(list.hwnd(), 0));
    EXPECT_TRUE(testsupport::isListViewRowChecked(list.hwnd(), 1));
    EXPECT_EQ(list.takeCheckedRows().size(), 2u);
    EXPECT_EQ(list.count(), 0);
}

// LVM_FINDITEM (and typing in the list) asks the owner for owner data.
TEST(VirtualListView, FindsACaptionWholeOrByItsBeginning) {
    ListForm form;
    ui::VirtualListView list{form, "Quarantine", {10, 10, 500, 300}};
    list.addColumn("Name", 300);
    list.addRows({{"charlie"}, {"Bravo"}, {"beta"}, {"Alpha"}});
    struct Case {
        const char* text;
        UINT flags;
        int after;
        int found;
    };
    // The sorted rows are Alpha, beta, Bravo, charlie. A whole match ignores case, so "BETA" finds
    // row 1, but "bet" finds nothing. The search begins after the given row, and -1 means from the
    // top. After row 2 just charlie is left, so "al" fails there unless LVFI_WRAP lets the search
    // go on from the top to row 0.
    for (const Case& c : {Case{"BETA", LVFI_STRING, -1, 1}, Case{"bet", LVFI_STRING, -1, -1},
                          Case{"br", LVFI_PARTIAL, -1, 2}, Case{"C", LVFI_PARTIAL, -1, 3},
                          Case{"al", LVFI_PARTIAL, 2, -1}, Case{"al", LVFI_PARTIAL | LVFI_WRAP, 2, 0},
                          Case{"delta", LVFI_PARTIAL | LVFI_WRAP, -1, -1}}) {
        LVFINDINFOA find{};
        find.flags = c.flags;
        find.psz = c.text;
        EXPECT_EQ(SendMessageA(list.hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(&find)),
                  c.found)
            << c.text << " flags " << c.flags;
    }
}

} // namespace
