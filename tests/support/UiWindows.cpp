#include "support/UiWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace testsupport {
namespace {

std::string className(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

struct TopLevelSearch {
    std::string className;
    std::string caption;
    bool anyProcess;
    HWND found = nullptr;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TopLevelSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!search->anyProcess && process != GetCurrentProcessId())
        return TRUE;
    if (className(window) != search->className)
        return TRUE;
    if (!search->caption.empty() && windowText(window) != search->caption)
        return TRUE;
    search->found = window;
    return FALSE;
}

std::vector<HWND> directChildren(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Tells the parent of control that it sent the notification code, as the control does
// for the user's choices.
void notifyParentCommand(HWND control, WORD code) {
    SendMessageA(GetParent(control), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void notifyParent(HWND control, UINT code) {
    NMHDR header{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
    SendMessageA(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

std::string treeText(HWND tree, HTREEITEM item) {
    char buffer[1024] = "";
    TVITEMA query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = buffer;
    query.cchTextMax = sizeof(buffer);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return buffer;
}

HTREEITEM treeNext(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

void walkTree(HWND tree, HTREEITEM first, int level,
              const std::function<void(HTREEITEM, int)>& visit) {
    for (HTREEITEM item = first; item; item = treeNext(tree, item, TVGN_NEXT)) {
        visit(item, level);
        walkTree(tree, treeNext(tree, item, TVGN_CHILD), level + 1, visit);
    }
}

std::vector<std::string> listItems(HWND list, UINT countMessage, UINT lengthMessage,
                                   UINT textMessage) {
    std::vector<std::string> items;
    auto count = static_cast<int>(SendMessageA(list, countMessage, 0, 0));
    for (int index = 0; index < count; ++index) {
        auto length = SendMessageA(list, lengthMessage, static_cast<WPARAM>(index), 0);
        std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        SendMessageA(list, textMessage, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text.c_str());
    }
    return items;
}

} // namespace

HWND findTopLevel(const std::string& windowClass, const std::string& caption, bool anyProcess) {
    TopLevelSearch search{windowClass, caption, anyProcess};
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Level by level, so that of two controls of one name the one nearer to top is found
// (the main window's btnScan, not the embedded workshop's).
HWND findControl(HWND top, const std::string& name) {
    std::vector<HWND> level = directChildren(top);
    while (!level.empty()) {
        std::vector<HWND> next;
        for (HWND window : level) {
            if (controlName(window) == name)
                return window;
            for (HWND child : directChildren(window))
                next.push_back(child);
        }
        level = std::move(next);
    }
    return nullptr;
}

HWND requireControl(HWND top, const std::string& name) {
    HWND control = findControl(top, name);
    if (!control)
        ADD_FAILURE() << "no control named " << name << " under \"" << windowText(top) << "\"";
    return control;
}

std::string controlName(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(window, "Name")));
    char name[256] = "";
    if (atom)
        GlobalGetAtomNameA(atom, name, sizeof(name));
    return name;
}

std::string windowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(window, text.data(), length + 1);
    return text.c_str();
}

bool isVisible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
bool isShowing(HWND window) { return IsWindowVisible(window) != FALSE; }
bool isEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }
bool isChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void click(HWND control) {
    ASSERT_TRUE(IsWindow(control)) << "no such control";
    for (HWND at = control; at && (GetWindowLongA(at, GWL_STYLE) & WS_CHILD); at = GetParent(at)) {
        ASSERT_TRUE(isVisible(at)) << controlName(control) << " is hidden (" << controlName(at) << ")";
        ASSERT_TRUE(isEnabled(at)) << controlName(control) << " is disabled (" << controlName(at) << ")";
    }
    SendMessageA(control, BM_CLICK, 0, 0);
}

std::vector<TreeRow> treeRows(HWND tree) {
    std::vector<TreeRow> rows;
    walkTree(tree, treeNext(tree, nullptr, TVGN_ROOT), 0, [&](HTREEITEM item, int level) {
        auto state = SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                                  TVIS_STATEIMAGEMASK);
        rows.push_back({level, treeText(tree, item),
                        static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12)});
    });
    return rows;
}

HTREEITEM findTreeItem(HWND tree, const std::string& text) {
    HTREEITEM found = nullptr;
    walkTree(tree, treeNext(tree, nullptr, TVGN_ROOT), 0, [&](HTREEITEM item, int) {
        if (!found && treeText(tree, item) == text)
            found = item;
    });
    return found;
}

void clickTreeItem(HWND tree, HTREEITEM item, bool onStateImage) {
    ASSERT_NE(item, nullptr);
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    RECT text{};
    std::memcpy(&text, &item, sizeof(item));
    ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
    POINT at{text.left + 2, (text.top + text.bottom) / 2};
    if (onStateImage) {
        // The state image lies somewhere left of the text: find it as the tree sees it.
        bool found = false;
        for (int x = text.left - 1; x >= 0 && !found; --x) {
            TVHITTESTINFO hit{{x, at.y}, 0, nullptr};
            SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON)) {
                at.x = x;
                found = true;
            }
        }
        ASSERT_TRUE(found) << "the item has no state image";
    }
    POINT screen = at;
    ClientToScreen(tree, &screen);
    SetCursorPos(screen.x, screen.y);
    notifyParent(tree, NM_CLICK);
}

void pressKey(HWND control, WORD key) {
    SendMessageA(control, WM_KEYDOWN, key, 1);
    SendMessageA(control, WM_KEYUP, key, 0xC0000001);
}

std::vector<std::vector<std::string>> listViewRows(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    int columns = std::max(1, static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    std::vector<std::vector<std::string>> rows;
    auto count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column) {
            char buffer[1024] = "";
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = buffer;
            item.cchTextMax = sizeof(buffer);
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item));
            cells.push_back(buffer);
        }
        rows.push_back(cells);
    }
    return rows;
}

void selectListViewRow(HWND list, int row) {
    LVITEMA item{};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool isListViewRowChecked(HWND list, int row) {
    auto state = SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void clickListViewCheckBox(HWND list, int row) {
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)));
    POINT at{-1, (bounds.top + bounds.bottom) / 2};
    for (int x = bounds.left; x < bounds.right && at.x < 0; ++x) {
        LVHITTESTINFO hit{};
        hit.pt = {x, at.y};
        SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON))
            at.x = x + 2;
    }
    ASSERT_GE(at.x, 0) << "row " << row << " has no check box";
    POINT screen = at;
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

std::vector<std::string> listBoxItems(HWND list) {
    return listItems(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

void selectListBoxItem(HWND list, int index) {
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    notifyParentCommand(list, LBN_SELCHANGE);
}

bool isCheckListItemChecked(HWND list, int index) {
    return SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) == 1;
}

void toggleCheckListItem(HWND list, int index) {
    selectListBoxItem(list, index);
    pressKey(list, VK_SPACE);
}

std::vector<std::string> comboItems(HWND combo) {
    return listItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

void selectComboItem(HWND combo, int index) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    notifyParentCommand(combo, CBN_SELCHANGE);
}

} // namespace testsupport
