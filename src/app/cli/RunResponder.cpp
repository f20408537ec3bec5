#include "app/cli/RunResponder.h"

namespace {

const char* answerName(int answer) {
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    }
    return "none";
}

} // namespace

int safeAnswer(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    }
    return IDOK;
}

RunResponder::RunResponder(bool quiet, std::vector<AnsweredQuestion>& answered)
    : quiet_(quiet), answered_(answered) {
    previous_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string& caption, UINT flags) {
        return answer(text, caption, flags);
    });
}

RunResponder::~RunResponder() { ui::setMessageBoxResponder(std::move(previous_)); }

int RunResponder::answer(const std::string& text, const std::string& caption, UINT flags) {
    int given;
    if (confirmNext_ && (flags & MB_TYPEMASK) == MB_OKCANCEL) {
        confirmNext_ = false;
        given = IDOK;
    } else if (quiet_) {
        given = safeAnswer(flags);
    } else if (previous_) {
        given = previous_(text, caption, flags);
    } else {
        given = MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
    }
    answered_.push_back({caption, text, answerName(given)});
    return given;
}
