/*
 * Creates a panel for each page name up front and switches pages by visibility alone, so the
 * controls placed on a page live on while another page shows.
 */
#include "ui/Notebook.h"

namespace ui {

Notebook::Notebook(const Window& parent, const std::string& name, const Rect& place,
                   const std::vector<std::string>& pageNames, COLORREF pageColor)
    : PaintedControl(parent, "VarnholtNotebook", name, "", place, WS_CLIPCHILDREN,
                     WS_EX_CONTROLPARENT) {
    for (const std::string& pageName : pageNames) {
        auto page = std::make_unique<Panel>(*this, pageName, Rect{0, 0, place.width, place.height},
                                            pageColor);
        // Matches active_ starting at -1: no page shows until setActivePage is first called.
        page->setVisible(false);
        pages_.push_back(std::move(page));
    }
}

int Notebook::pageIndex(const std::string& pageName) const {
    for (size_t index = 0; index < pages_.size(); ++index)
        if (pages_[index]->name() == pageName)
            return static_cast<int>(index);
    return -1;
}

void Notebook::setActivePage(int index) {
    if (index < 0 || index >= pageCount() || index == active_)
        return;
    pages_[static_cast<size_t>(index)]->setVisible(true);
    if (active_ >= 0)
        pages_[static_cast<size_t>(active_)]->setVisible(false);
    // Updated before the callback, so that a handler reading activePage() gets the new index.
    active_ = index;
    if (onPageChanged)
        onPageChanged();
}

} // namespace ui
