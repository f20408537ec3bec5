/*
 * Asks the installed responder when there is one and the system's message box otherwise.
 */
#include "ui/MessageBox.h"

#include <utility>

namespace ui {
namespace {

MessageBoxResponder& responder() {
    // A local static is constructed at the first call, even one made during static initialisation.
    static MessageBoxResponder installed;
    return installed;
}

} // namespace

int messageBox(const std::string& text, const std::string& caption, UINT flags, HWND owner) {
    if (responder())
        return responder()(text, caption, flags);
    return MessageBoxA(owner ? owner : GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

MessageBoxResponder setMessageBoxResponder(MessageBoxResponder replacement) {
    return std::exchange(responder(), std::move(replacement));
}

} // namespace ui
