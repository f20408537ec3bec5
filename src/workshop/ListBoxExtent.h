#pragma once
// List boxes whose lines may be wider than the box: a horizontal scroll bar over a
// fixed extent.
#include "ui/CheckListBox.h"
#include "ui/ListBox.h"

class WideListBox : public ui::ListBox {
public:
    WideListBox(const ui::Window& parent, const std::string& name, const ui::Rect& place,
                ui::ListBoxOptions options = {})
        : ListBox(parent, name, place, withScrollBar(options)) {}

private:
    static ui::ListBoxOptions withScrollBar(ui::ListBoxOptions options) {
        options.horizontalScrollBar = true;
        return options;
    }
};

// Sets the width the list scrolls over. The bar shows only for a list created with
// horizontalScrollBar (the system reads that style once, at creation).
void setHorizontalExtent(ui::ListBox& list, int pixels);
