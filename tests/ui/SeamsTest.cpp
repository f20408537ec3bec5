#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/UiResponders.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

namespace {

TEST(MessageBoxSeam, TheResponderRecordsEachBoxAndAnswersInTurn) {
    testsupport::MessageBoxAnswers boxes;
    boxes.answer(IDYES).answer(IDNO);
    EXPECT_EQ(ui::messageBox("First?", "Confirm", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ui::messageBox("Second?", "Confirm Repair", MB_YESNO), IDNO);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].caption, "Confirm");
    EXPECT_EQ(boxes.calls()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"First?", "Second?"}));
}

TEST(MessageBoxSeam, AnUnexpectedBoxOrAnUnusedAnswerFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::MessageBoxAnswers boxes;
            ui::messageBox("Surprise", "Warning", MB_OK);
        },
        "unexpected message box \"Warning\": Surprise");
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::MessageBoxAnswers boxes;
            boxes.answer(IDOK);
        },
        "never asked for");
    testsupport::MessageBoxAnswers lenient;
    lenient.answerOthersWith(IDOK);
    EXPECT_EQ(ui::messageBox("Fine", "Information", MB_OK), IDOK);
}

TEST(MessageBoxSeam, ScopesNestAndPutTheOuterResponderBack) {
    testsupport::MessageBoxAnswers outer;
    outer.answer(IDNO);
    {
        testsupport::MessageBoxAnswers inner;
        inner.answer(IDYES);
        EXPECT_EQ(ui::messageBox("inner", "Confirm", MB_YESNO), IDYES);
    }
    EXPECT_EQ(ui::messageBox("outer", "Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
}

TEST(DialogSeam, EachDialogKindIsRecordedAndAnswered) {
    testsupport::DialogAnswers dialogs;
    dialogs.choose("C:\\log.txt").cancel().choose("C:\\Windows");
    ui::FileDialogOptions save{.title = "Save log", .filter = "Text files (*.txt)|*.txt", .defaultExt = "txt"};
    EXPECT_EQ(ui::saveFileDialog(save), "C:\\log.txt");
    EXPECT_EQ(ui::openFileDialog({.title = "Open"}), std::nullopt);
    EXPECT_EQ(ui::folderDialog({.title = "Choose Path to Scan"}), "C:\\Windows");
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::Save);
    EXPECT_EQ(dialogs.calls()[0].options.defaultExt, "txt");
    EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::Open);
    EXPECT_EQ(dialogs.calls()[2].kind, ui::DialogKind::Folder);
    EXPECT_EQ(dialogs.calls()[2].options.title, "Choose Path to Scan");
}

TEST(DialogSeam, AnUnexpectedDialogFailsTheTestAndIsCancelled) {
    std::optional<std::string> chosen = "unchanged";
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::DialogAnswers dialogs;
            chosen = ui::folderDialog({.title = "Choose Path to Scan"});
        },
        "unexpected folder dialog");
    EXPECT_EQ(chosen, std::nullopt);
}

} // namespace
