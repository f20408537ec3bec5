#include "ui/ComboBox.h"

#include <vector>

namespace ui {

std::string ComboBox::item(int index) const {
    LRESULT length = send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR)
        return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

} // namespace ui
