#pragma once
// A tree of texts with pictures and state images. The state image is the program's check
// mark: with a state list of blank, unchecked, checked, state 1 is unchecked and 2
// checked. The control never toggles it by itself; the owner does on onClick / onKeyDown.
#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <string>

#include "ui/Control.h"
#include "ui/ImageList.h"

namespace ui {

using TreeItem = HTREEITEM;

struct TreeHit {
    TreeItem item = nullptr;
    UINT flags = 0;  // TVHT_*
    bool onStateImage() const { return item && (flags & TVHT_ONITEMSTATEICON); }
};

class TreeView : public Control {
public:
    TreeView(const Window& parent, const std::string& name, const Rect& place, DWORD extraStyle = 0)
        : Control(parent, WC_TREEVIEWA, name, "",
                  TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP |
                      extraStyle,
                  WS_EX_CLIENTEDGE, place) {}

    void setImages(const ImageList& images) {
        send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images.handle()));
    }
    void setStateImages(const ImageList& images) {
        send(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(images.handle()));
    }
    void setIndent(int pixels) { send(TVM_SETINDENT, static_cast<WPARAM>(pixels)); }

    // Appends an item below parent (nullptr: a top-level item).
    TreeItem add(TreeItem parent, const std::string& text, int image = 0, int state = 0);
    void remove(TreeItem item) { send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)); }
    void clear() { send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }
    int count() const { return static_cast<int>(send(TVM_GETCOUNT)); }

    std::string text(TreeItem item) const;
    void setText(TreeItem item, const std::string& text);
    int state(TreeItem item) const {
        return static_cast<int>((send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                                      TVIS_STATEIMAGEMASK) &
                                 TVIS_STATEIMAGEMASK) >> 12);
    }
    void setState(TreeItem item, int state);
    int image(TreeItem item) const;
    void setImage(TreeItem item, int image);
    // A number the owner keeps with the item (0 until set).
    LPARAM data(TreeItem item) const;
    void setData(TreeItem item, LPARAM data);

    // Walking the tree; each returns nullptr past the end.
    TreeItem firstRoot() const { return next(nullptr, TVGN_ROOT); }
    TreeItem firstChild(TreeItem item) const { return next(item, TVGN_CHILD); }
    TreeItem nextSibling(TreeItem item) const { return next(item, TVGN_NEXT); }
    TreeItem parent(TreeItem item) const { return next(item, TVGN_PARENT); }
    // Depth-first order through every item, as the tree lists them.
    TreeItem nextInOrder(TreeItem item) const;

    TreeItem selected() const { return next(nullptr, TVGN_CARET); }
    void select(TreeItem item) { send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)); }
    void expand(TreeItem item) { send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)); }

    // What lies at a point of the client area; hitTestCursor uses the mouse pointer now.
    TreeHit hitTest(POINT at) const;
    TreeHit hitTestCursor() const;

    std::function<void()> onClick;
    std::function<void(WORD key)> onKeyDown;
    std::function<void()> onSelectionChanged;

    bool notify(const NMHDR& header, LRESULT& result) override;

private:
    TreeItem next(TreeItem item, UINT relation) const {
        return reinterpret_cast<TreeItem>(
            send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
};

} // namespace ui
