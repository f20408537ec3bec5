#include "realtime/QuestionForm.h"

namespace {

constexpr int width = 460;
constexpr int height = 300;

ui::FormOptions questionOptions() {
    ui::FormOptions options;
    options.className = questionWindowClass;
    options.caption = "Varnholt - Protected setting changed";
    options.name = "QuestionForm";
    options.clientWidth = width;
    options.clientHeight = height;
    options.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // Above the other program's windows: the change waits for an answer.
    options.exStyle = WS_EX_TOPMOST;
    return options;
}

} // namespace

QuestionForm::QuestionForm()
    : ui::Form(questionOptions()),
      lblIntro(*this, "lblIntro",
               "Another program changed a protected setting. Allow the change, or deny it to put the old "
               "setting back.",
               {10, 10, width - 20, 30}),
      lblWhat(*this, "lblWhat", "Setting:", {10, 48, 60, 14}),
      memoWhat(*this, "memoWhat", {70, 45, width - 80, 34}, ui::ScrollBars::None, true),
      lblOld(*this, "lblOld", "Old:", {10, 90, 60, 14}),
      memoOld(*this, "memoOld", {70, 88, width - 80, 62}, ui::ScrollBars::Both, true),
      lblNew(*this, "lblNew", "New:", {10, 160, 60, 14}),
      memoNew(*this, "memoNew", {70, 158, width - 80, 62}, ui::ScrollBars::Both, true),
      chkRemember(*this, "chkRemember", "Remember this decision", {70, 230, 200, 17}),
      btnAllow(*this, "btnAllow", "Allow", {width - 190, 262, 85, 25}),
      btnDeny(*this, "btnDeny", "Deny", {width - 95, 262, 85, 25}) {
    btnAllow.onClick = [this] { answered(Verdict::Allowed); };
    btnDeny.onClick = [this] { answered(Verdict::Denied); };
}

void QuestionForm::ask(std::uint64_t id, const std::string& what, const ChangeTexts& texts) {
    shownId_ = id;
    memoWhat.setText(what);
    memoOld.setText(texts.before);
    memoNew.setText(texts.after);
    chkRemember.setChecked(false);
    show();
    bringToFront();
}

void QuestionForm::withdraw() {
    shownId_ = 0;
    hide();
}

void QuestionForm::answered(Verdict verdict) {
    const std::uint64_t id = shownId_;
    const bool remember = chkRemember.checked();
    withdraw();
    if (id != 0 && onAnswer)
        onAnswer(id, verdict, remember);
}

std::optional<LRESULT> QuestionForm::handleMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        answered(Verdict::Denied);
        return 0;
    }
    return std::nullopt;
}
