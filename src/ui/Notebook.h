#pragma once
// Pages of which one is visible at a time. Each page is a panel filling the notebook,
// named by its page name, on which the page's owner places its controls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Panel.h"

namespace ui {

class Notebook : public PaintedControl {
public:
    Notebook(const Window& parent, const std::string& name, const Rect& place,
             const std::vector<std::string>& pageNames, COLORREF pageColor = RGB(255, 255, 255));

    int pageCount() const { return static_cast<int>(pages_.size()); }
    Panel& page(int index) { return *pages_.at(static_cast<size_t>(index)); }
    // The index of the page with this name, or -1.
    int pageIndex(const std::string& pageName) const;

    int activePage() const { return active_; }
    // Shows the page and hides the one before, then runs onPageChanged. An index out of
    // range or the page already shown changes nothing.
    void setActivePage(int index);

    std::function<void()> onPageChanged;

private:
    std::vector<std::unique_ptr<Panel>> pages_;
    int active_ = -1;
};

} // namespace ui
