#pragma once
// Answers for the program's message boxes and file and folder dialogs while a test
// runs: each scope installs itself on construction and puts the previous answerer back
// when it ends. Every question is recorded. A question with no answer left fails the
// test, and so do answers that were never asked for.
#include <deque>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

namespace testsupport {

struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT flags;
};

class MessageBoxAnswers {
public:
    MessageBoxAnswers();
    ~MessageBoxAnswers();
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    // Queues the answer (IDOK, IDYES, IDNO, ...) for the next box.
    MessageBoxAnswers& answer(int result);
    // Answers every box beyond the queued ones with result instead of failing.
    MessageBoxAnswers& answerOthersWith(int result);

    const std::vector<MessageBoxCall>& calls() const { return calls_; }
    // The texts of the boxes shown, in order.
    std::vector<std::string> texts() const;

private:
    int respond(const std::string& text, const std::string& caption, UINT flags);

    std::deque<int> answers_;
    std::optional<int> others_;
    std::vector<MessageBoxCall> calls_;
    ui::MessageBoxResponder previous_;
};

struct DialogCall {
    ui::DialogKind kind;
    ui::FileDialogOptions options;
};

class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // Queues the path the next dialog returns.
    DialogAnswers& choose(const std::string& path);
    // Queues a cancelled dialog.
    DialogAnswers& cancel();

    const std::vector<DialogCall>& calls() const { return calls_; }

private:
    std::optional<std::string> respond(ui::DialogKind kind, const ui::FileDialogOptions& options);

    std::deque<std::optional<std::string>> answers_;
    std::vector<DialogCall> calls_;
    ui::DialogResponder previous_;
};

} // namespace testsupport
