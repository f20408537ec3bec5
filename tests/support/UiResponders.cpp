#include "support/UiResponders.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

const char* kindName(ui::DialogKind kind) {
    switch (kind) {
    case ui::DialogKind::Open:
        return "open";
    case ui::DialogKind::Save:
        return "save";
    case ui::DialogKind::Folder:
        return "folder";
    }
    return "?";
}

} // namespace

MessageBoxAnswers::MessageBoxAnswers()
    : previous_(ui::setMessageBoxResponder(
          [this](const std::string& text, const std::string& caption, UINT flags) {
              return respond(text, caption, flags);
          })) {}

MessageBoxAnswers::~MessageBoxAnswers() {
    ui::setMessageBoxResponder(std::move(previous_));
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " message box answer(s) never asked for";
}

MessageBoxAnswers& MessageBoxAnswers::answer(int result) {
    answers_.push_back(result);
    return *this;
}

MessageBoxAnswers& MessageBoxAnswers::answerOthersWith(int result) {
    others_ = result;
    return *this;
}

std::vector<std::string> MessageBoxAnswers::texts() const {
    std::vector<std::string> result;
    for (const MessageBoxCall& call : calls_)
        result.push_back(call.text);
    return result;
}

int MessageBoxAnswers::respond(const std::string& text, const std::string& caption, UINT flags) {
    calls_.push_back({text, caption, flags});
    if (!answers_.empty()) {
        int result = answers_.front();
        answers_.pop_front();
        return result;
    }
    if (others_)
        return *others_;
    ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
    return (flags & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

DialogAnswers::DialogAnswers()
    : previous_(ui::setDialogResponder(
          [this](ui::DialogKind kind, const ui::FileDialogOptions& options) {
              return respond(kind, options);
          })) {}

DialogAnswers::~DialogAnswers() {
    ui::setDialogResponder(std::move(previous_));
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialog answer(s) never asked for";
}

DialogAnswers& DialogAnswers::choose(const std::string& path) {
    answers_.push_back(path);
    return *this;
}

DialogAnswers& DialogAnswers::cancel() {
    answers_.push_back(std::nullopt);
    return *this;
}

std::optional<std::string> DialogAnswers::respond(ui::DialogKind kind,
                                                  const ui::FileDialogOptions& options) {
    calls_.push_back({kind, options});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " dialog \"" << options.title << "\"";
        return std::nullopt;
    }
    std::optional<std::string> result = answers_.front();
    answers_.pop_front();
    return result;
}

} // namespace testsupport
