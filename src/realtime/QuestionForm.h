#pragma once
// The question about one change: which entry changed, its old and its new text, Allow and
// Deny, and "Remember this decision". The box does not hold up the monitor: it is a
// window of its own beside the monitor's, so changes that come while it is shown are
// read and wait for their turn. Closing it denies, as the safe answer.
#include <cstdint>
#include <functional>

#include "realtime/ChangeTexts.h"
#include "realtime/Decisions.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Memo.h"

inline constexpr const char* questionWindowClass = "TRealTimeMonitorQuestionForm";

class QuestionForm : public ui::Form {
public:
    QuestionForm();

    // Shows the question in front and remembers its id for the answer.
    void ask(std::uint64_t id, const std::string& what, const ChangeTexts& texts);
    std::uint64_t shownId() const { return visible() ? shownId_ : 0; }
    void withdraw();

    // id, Allow or Deny, and whether the decision is to be remembered.
    std::function<void(std::uint64_t id, Verdict verdict, bool remember)> onAnswer;

    ui::Label lblIntro;
    ui::Label lblWhat;
    ui::Memo memoWhat;
    ui::Label lblOld;
    ui::Memo memoOld;
    ui::Label lblNew;
    ui::Memo memoNew;
    ui::CheckBox chkRemember;
    ui::Button btnAllow;
    ui::Button btnDeny;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void answered(Verdict verdict);

    std::uint64_t shownId_ = 0;
};
