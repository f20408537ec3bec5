/*
 * Wraps the tree view's messages, with the items and their texts, images and data kept by the
 * control itself. The item accessors fill a TVITEMA whose mask names the fields to read or write,
 * and send it. User actions come back through notify, which runs the owner's callbacks.
 */
#include "ui/TreeView.h"

namespace ui {

TreeItem TreeView::add(TreeItem parent, const std::string& text, int image, int state) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.iImage = image;
    // Without the same index here, a selected item would switch to image 0.
    insert.item.iSelectedImage = image;
    // The state index sits in bits 12 to 15 of the item's state: 2 becomes 0x2000, and state()
    // shifts it back by 12. Only 0 to 15 fit, and 0 means no state image.
    insert.item.state = INDEXTOSTATEIMAGEMASK(state);
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    return reinterpret_cast<TreeItem>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::string TreeView::text(TreeItem item) const {
    // Tree views keep at most 260 characters of an item's text for display.
    char buffer[1024] = "";
    TVITEMA query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = buffer;
    query.cchTextMax = sizeof(buffer);
    send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return buffer;
}

void TreeView::setText(TreeItem item, const std::string& text) {
    TVITEMA change{};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = const_cast<char*>(text.c_str());
    send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

void TreeView::setState(TreeItem item, int state) {
    TVITEMA change{};
    change.mask = TVIF_STATE | TVIF_HANDLE;
    change.hItem = item;
    change.state = INDEXTOSTATEIMAGEMASK(state);
    // Limits the change to the state image bits, so that selection and expansion stay as they are.
    change.stateMask = TVIS_STATEIMAGEMASK;
    send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

int TreeView::image(TreeItem item) const {
    TVITEMA query{};
    query.mask = TVIF_IMAGE | TVIF_HANDLE;
    query.hItem = item;
    send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return query.iImage;
}

void TreeView::setImage(TreeItem item, int image) {
    TVITEMA change{};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    change.hItem = item;
    change.iImage = image;
    change.iSelectedImage = image;
    send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

LPARAM TreeView::data(TreeItem item) const {
    TVITEMA query{};
    query.mask = TVIF_PARAM | TVIF_HANDLE;
    query.hItem = item;
    send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return query.lParam;
}

void TreeView::setData(TreeItem item, LPARAM data) {
    TVITEMA change{};
    change.mask = TVIF_PARAM | TVIF_HANDLE;
    change.hItem = item;
    change.lParam = data;
    send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

// Goes to the first child, or else climbs from the item until an ancestor has a next sibling. With
// A holding A1 and A2, followed by B, the order is A, A1, A2, B, nullptr. Expansion plays no part.
TreeItem TreeView::nextInOrder(TreeItem item) const {
    if (TreeItem child = firstChild(item))
        return child;
    for (TreeItem at = item; at; at = parent(at))
        if (TreeItem sibling = nextSibling(at))
            return sibling;
    return nullptr;
}

TreeHit TreeView::hitTest(POINT at) const {
    TVHITTESTINFO query{};
    query.pt = at;
    send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&query));
    // The control fills in both fields; the item is null when the point lies on none.
    return {query.hItem, query.flags};
}

TreeHit TreeView::hitTestCursor() const {
    POINT at;
    GetCursorPos(&at);
    // The pointer comes in screen coordinates, but hitTest expects client ones.
    ScreenToClient(hwnd_, &at);
    return hitTest(at);
}

bool TreeView::notify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
    // This notification carries no position, so a handler can find the item with hitTestCursor.
    // Result 0 lets the control go on with its own click handling.
    case NM_CLICK:
        if (onClick)
            onClick();
        result = 0;
        return true;
    case TVN_KEYDOWN:
        if (onKeyDown)
            onKeyDown(reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey);
        result = 0;
        return true;
    // The control may send either the ANSI or the wide form; the callback takes no text, so both
    // are handled alike.
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        if (onSelectionChanged)
            onSelectionChanged();
        return true;
    }
    return false;
}

} // namespace ui
