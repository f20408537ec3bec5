#include "workshop/InputQuery.h"

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MessageLoop.h"

namespace {

class InputQueryForm : public ui::Form {
public:
    InputQueryForm(HWND owner, const std::string& caption, const std::string& prompt, const std::string& initial)
        : Form({.className = "TInputQueryForm", .caption = caption, .clientWidth = 300, .clientHeight = 96,
                .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .exStyle = WS_EX_DLGMODALFRAME, .owner = owner}) {
        lblPrompt.setText(prompt);
        edtValue.setText(initial);
        btnOK.setDefault(true);
        btnOK.onClick = [this] { finish(true); };
        btnCancel.onClick = [this] { finish(false); };
    }

    std::optional<std::string> run(HWND owner) {
        ui::runModal(hwnd(), owner, [this] { return done_; },
                     {.shown =
                          [this] {
                              edtValue.selectAll();
                              edtValue.setFocus();
                          },
                      .takeMessage = [this](const MSG& message) {
                          if (message.message != WM_KEYDOWN || !IsChild(hwnd(), message.hwnd) ||
                              (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE))
                              return false;
                          finish(message.wParam == VK_RETURN);
                          return true;
                      }});
        if (!confirmed_)
            return std::nullopt;
        return typed_;
    }

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_CLOSE) {
            finish(false);
            return 0;
        }
        return std::nullopt;
    }

private:
    void finish(bool confirmed) {
        confirmed_ = confirmed;
        typed_ = edtValue.text();
        done_ = true;
    }

    ui::Label lblPrompt{*this, "lblPrompt", "", {10, 10, 280, 16}};
    ui::Edit edtValue{*this, "edtValue", {10, 30, 280, 21}};
    ui::Button btnOK{*this, "btnOK", "OK", {130, 62, 75, 25}};
    ui::Button btnCancel{*this, "btnCancel", "Cancel", {215, 62, 75, 25}};
    bool done_ = false;
    bool confirmed_ = false;
    std::string typed_;
};

} // namespace

std::optional<std::string> inputQuery(HWND owner, const std::string& caption, const std::string& prompt,
                                      const std::string& initial) {
    InputQueryForm form(owner, caption, prompt, initial);
    return form.run(owner);
}
