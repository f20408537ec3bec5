#pragma once
// The message boxes of a run from the command line. Quiet, nobody is there to answer:
// every question gets the safe answer (No, Cancel; OK where OK is all there is), so no
// restart happens and nothing is deleted without a backup. Not quiet, the person at the
// computer answers as usual. Either way each question and its answer goes to the
// reports. The one question the command line itself has answered (the confirmation of
// the repair it asked for) is answered for the user.
#include "app/cli/ScanRecord.h"
#include "ui/MessageBox.h"

#include <vector>

class RunResponder {
public:
    RunResponder(bool quiet, std::vector<AnsweredQuestion>& answered);
    ~RunResponder();
    RunResponder(const RunResponder&) = delete;
    RunResponder& operator=(const RunResponder&) = delete;

    // The next OK/Cancel question is answered OK.
    void confirmNext() { confirmNext_ = true; }

private:
    int answer(const std::string& text, const std::string& caption, UINT flags);

    bool quiet_;
    bool confirmNext_ = false;
    std::vector<AnsweredQuestion>& answered_;
    ui::MessageBoxResponder previous_;
};

// The safe answer to a box of these flags.
int safeAnswer(UINT flags);
