#pragma once
// Finding windows and controls as a user or another program would, and pressing them
// through their messages. Controls are found by their "Name" property. The tree, list
// and check helpers send messages with pointers, so they work on windows of the test's
// own process.
#include <string>
#include <vector>
#include <windows.h>

#include <commctrl.h>

namespace testsupport {

// A top-level window of this window class (and caption, when given); nullptr if none.
// Only this process's windows count unless anyProcess is set.
HWND findTopLevel(const std::string& className, const std::string& caption = "",
                  bool anyProcess = false);

// The window below top (at any depth) whose "Name" property is name, the shallowest
// of several; nullptr if none.
HWND findControl(HWND top, const std::string& name);
// As findControl, but a missing control fails the test.
HWND requireControl(HWND top, const std::string& name);
// The "Name" property of a window, or "".
std::string controlName(HWND window);

std::string windowText(HWND window);
// The window's own visible flag (true for a shown control on a hidden page).
bool isVisible(HWND window);
// Visible together with all its parents: the user can see it.
bool isShowing(HWND window);
bool isEnabled(HWND window);
// Check boxes and radio buttons.
bool isChecked(HWND button);

// Presses a button, check box, radio button, image button or clickable label, picture
// or panel. Pressing a control the user could not press (hidden or disabled, itself or
// a parent) fails the test and does nothing.
void click(HWND control);

// Tree views.
struct TreeRow {
    int level;  // 0 for top-level items
    std::string text;
    int state;  // state image index
};
std::vector<TreeRow> treeRows(HWND tree);
HTREEITEM findTreeItem(HWND tree, const std::string& text);
// Clicks an item as the mouse does: selects it, puts the pointer on its state image (or
// its text) and lets the tree's parent hear the click.
void clickTreeItem(HWND tree, HTREEITEM item, bool onStateImage);
// A key pressed while the tree has the focus (VK_SPACE, ...).
void pressKey(HWND control, WORD key);

// List views.
std::vector<std::vector<std::string>> listViewRows(HWND list);
void selectListViewRow(HWND list, int row);
bool isListViewRowChecked(HWND list, int row);
// Clicks a row's check box as the mouse does: the pointer on the box, the button
// pressed and released there.
void clickListViewCheckBox(HWND list, int row);

// List boxes, check list boxes and combo boxes; selecting notifies the parent as the
// user's choice does.
std::vector<std::string> listBoxItems(HWND list);
void selectListBoxItem(HWND list, int index);
bool isCheckListItemChecked(HWND list, int index);
// Selects the item and toggles its check mark with the space bar.
void toggleCheckListItem(HWND list, int index);
std::vector<std::string> comboItems(HWND combo);
void selectComboItem(HWND combo, int index);

} // namespace testsupport
