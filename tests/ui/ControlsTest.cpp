#include <gtest/gtest.h>

#include "support/UiPump.h"
#include "support/UiWindows.h"
#include "ui/CheckListBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Notebook.h"
#include "ui/ProgressBar.h"
#include "ui/RadioButton.h"
#include "ui/Timer.h"
#include "ui/TrayIcon.h"
#include "ui/TreeView.h"

namespace {

class ControlsForm : public ui::Form {
public:
    ControlsForm()
        : Form({.className = "TVarnholtUiControlsForm", .caption = "Toolkit controls",
                .clientWidth = 640, .clientHeight = 480}) {}
};

TEST(TreeView, ClickOnTheStateImageTogglesTheCheckMarkAndAClickOnTheTextDoesNot) {
    ControlsForm form;
    ui::ImageList images{16, 16};
    images.addBlank();
    images.addCheckBox(false);
    images.addCheckBox(true);
    ui::TreeView tree{form, "Report", {10, 10, 300, 200}};
    tree.setImages(images);
    tree.setStateImages(images);
    ui::TreeItem threat = tree.add(nullptr, "Adware.Example", 0, 2);
    ui::TreeItem finding = tree.add(threat, "File: C:\\example.exe", 0, 2);
    tree.expand(threat);
    // The owner's handler, as the results tree has it.
    tree.onClick = [&] {
        if (tree.hitTestCursor().onStateImage())
            tree.setState(tree.selected(), tree.state(tree.selected()) == 2 ? 1 : 2);
    };
    form.show();

    testsupport::clickTreeItem(tree.hwnd(), finding, true);
    EXPECT_EQ(tree.state(finding), 1);
    testsupport::clickTreeItem(tree.hwnd(), finding, false);
    EXPECT_EQ(tree.state(finding), 1);
    testsupport::clickTreeItem(tree.hwnd(), finding, true);
    EXPECT_EQ(tree.state(finding), 2);
    EXPECT_EQ(tree.state(threat), 2);
}

TEST(TreeView, WalksItsItemsInTheOrderItShowsThem) {
    ControlsForm form;
    ui::TreeView tree{form, "treeUiWalk", {10, 10, 300, 200}};
    ui::TreeItem first = tree.add(nullptr, "first", 0, 2);
    tree.add(tree.add(first, "first.1", 0, 1), "first.1.a", 0, 2);
    tree.add(first, "first.2", 0, 1);
    tree.add(nullptr, "second", 0, 1);

    std::vector<std::string> inOrder;
    for (ui::TreeItem item = tree.firstRoot(); item; item = tree.nextInOrder(item))
        inOrder.push_back(tree.text(item));
    EXPECT_EQ(inOrder, (std::vector<std::string>{"first", "first.1", "first.1.a", "first.2", "second"}));

    std::vector<testsupport::TreeRow> rows = testsupport::treeRows(tree.hwnd());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].level, 2);
    EXPECT_EQ(rows[2].state, 2);
    EXPECT_EQ(rows[3].state, 1);
    EXPECT_EQ(testsupport::findTreeItem(tree.hwnd(), "first.2"), tree.nextSibling(tree.firstChild(first)));
    EXPECT_EQ(tree.data(first), 0);
    tree.setData(first, 42);
    EXPECT_EQ(tree.data(first), 42);
    tree.clear();
    EXPECT_EQ(tree.count(), 0);
}

TEST(Notebook, ShowsOnePageAndReportsEveryChangeOnce) {
    ControlsForm form;
    ui::Notebook notebook{form, "Notebook", {0, 0, 600, 400}, {"ScanNow", "ActiveMonitoring", "Settings"}};
    std::vector<int> changes;
    notebook.onPageChanged = [&] { changes.push_back(notebook.activePage()); };

    notebook.setActivePage(0);
    notebook.setActivePage(2);
    notebook.setActivePage(2);   // already shown
    notebook.setActivePage(3);   // no such page
    notebook.setActivePage(-1);
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
    EXPECT_FALSE(testsupport::isVisible(notebook.page(0).hwnd()));
    EXPECT_TRUE(testsupport::isVisible(notebook.page(2).hwnd()));
    EXPECT_EQ(notebook.pageIndex("ActiveMonitoring"), 1);
    EXPECT_EQ(notebook.pageIndex("Update"), -1);
    EXPECT_EQ(testsupport::findControl(form.hwnd(), "Settings"), notebook.page(2).hwnd());
}

TEST(Timer, FiresWhileEnabledAndNotAfterwards) {
    ui::Timer timer{20};
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    testsupport::pumpMessagesFor(80);
    EXPECT_EQ(ticks, 0) << "created disabled";

    timer.setEnabled(true);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return ticks >= 2; }, 2000));
    timer.setEnabled(false);
    int stopped = ticks;
    testsupport::pumpMessagesFor(100);
    EXPECT_EQ(ticks, stopped);

    // Enabled without an interval: stays enabled and starts when it gets one.
    timer.setInterval(0);
    timer.setEnabled(true);
    testsupport::pumpMessagesFor(80);
    EXPECT_EQ(ticks, stopped);
    EXPECT_TRUE(timer.enabled());
    timer.setInterval(20);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return ticks > stopped; }, 2000));
}

TEST(TrayIcon, AnyMouseButtonReleasedOnTheIconIsAClick) {
    ui::TrayIcon tray{nullptr, "Varnholt"};
    tray.setActive(true);
    int clicks = 0;
    tray.onClick = [&] { ++clicks; };
    for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP})
        SendMessageA(tray.callbackWindow(), ui::TrayIcon::callbackMessage, 1, mouse);
    EXPECT_EQ(clicks, 3);
    tray.setHint("Varnholt is scanning your computer...");
    EXPECT_EQ(tray.hint(), "Varnholt is scanning your computer...");
    tray.setActive(false);
    EXPECT_FALSE(tray.active());
}

TEST(RadioButton, TheButtonsOfOneParentFormOneGroup) {
    ControlsForm form;
    ui::RadioButton quick{form, "chkUiQuick", "Quick", {10, 10, 100, 17}, true};
    ui::RadioButton full{form, "chkUiFull", "Full", {10, 30, 100, 17}};
    ui::RadioButton custom{form, "chkUiCustom", "Custom", {10, 50, 100, 17}};
    int fullClicks = 0;
    full.onClick = [&] { ++fullClicks; };

    testsupport::click(full.hwnd());
    EXPECT_EQ(fullClicks, 1);
    EXPECT_TRUE(full.checked());
    EXPECT_FALSE(quick.checked());

    custom.setChecked(true);
    EXPECT_FALSE(full.checked());
    EXPECT_TRUE(testsupport::isChecked(custom.hwnd()));
    EXPECT_EQ(fullClicks, 1) << "setChecked is no click";
}

TEST(CheckListBox, TheSpaceBarTogglesTheSelectedItemAndTellsWhich) {
    ControlsForm form;
    ui::CheckListBox list{form, "clbUiTest", {10, 10, 200, 100}};
    list.addItem("one", true);
    list.addItem("two");
    std::vector<int> toggled;
    list.onClickCheck = [&](int index) { toggled.push_back(index); };

    testsupport::toggleCheckListItem(list.hwnd(), 1);
    testsupport::toggleCheckListItem(list.hwnd(), 0);
    EXPECT_EQ(toggled, (std::vector<int>{1, 0}));
    EXPECT_TRUE(list.checked(1));
    EXPECT_FALSE(testsupport::isCheckListItemChecked(list.hwnd(), 0));
    EXPECT_EQ(testsupport::listBoxItems(list.hwnd()), (std::vector<std::string>{"one", "two"}));
}

TEST(Memo, LinesAddedOneByOneEachEndInALineBreak) {
    struct Case {
        std::string before;
        std::string line;
        std::string after;
    };
    const Case cases[] = {
        {"", "first", "first\r\n"},
        {"first\r\n", "second", "first\r\nsecond\r\n"},
        {"typed", "next", "typed\r\nnext\r\n"},  // a last line without its break gets one
        {"first\r\n", "", "first\r\n\r\n"},
    };
    ControlsForm form;
    ui::Memo memo{form, "RepairLog", {10, 10, 300, 200}, ui::ScrollBars::Vertical, true};
    for (const Case& c : cases) {
        memo.setText(c.before);
        memo.addLine(c.line);
        EXPECT_EQ(memo.text(), c.after) << "adding \"" << c.line << "\" to \"" << c.before << "\"";
    }

    memo.clear();
    memo.addLine("Removing \"C:\\x.exe\"...");
    memo.appendToLastLine(" OK");
    memo.addLine("Completed.");
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"Removing \"C:\\x.exe\"... OK", "Completed."}));
}

TEST(ComboBox, ChoosingAnItemRunsOnChange) {
    ControlsForm form;
    ui::ComboBox combo{form, "comboUiDay", {10, 10, 150, 21}};
    for (const char* day : {"Monday", "Tuesday"})
        combo.addItem(day);
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    combo.setItemIndex(0);
    testsupport::selectComboItem(combo.hwnd(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.item(combo.itemIndex()), "Tuesday");
    EXPECT_EQ(testsupport::comboItems(combo.hwnd()), (std::vector<std::string>{"Monday", "Tuesday"}));
}

TEST(Label, IsClickedLikeAButtonOnlyWhileEnabled) {
    ControlsForm form;
    ui::LinkLabel link{form, "lblUiDetails", "Details", {10, 10, 80, 16}};
    int clicks = 0;
    link.onClick = [&] { ++clicks; };
    testsupport::click(link.hwnd());
    link.setEnabled(false);
    SendMessageA(link.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(testsupport::windowText(link.hwnd()), "Details");
    link.setFontColor(RGB(255, 0, 0));
    EXPECT_EQ(link.fontColor(), RGB(255, 0, 0));
}

TEST(ProgressBar, KeepsItsPositionInsideTheRangeAndAnswersTheBarMessages) {
    ControlsForm form;
    ui::ProgressBar bar{form, "ThreatLevel", {10, 10, 200, 16}, 0, 5};
    struct Case {
        int set;
        int position;
        int percentage;
    };
    for (const Case& c : {Case{3, 3, 60}, Case{9, 5, 100}, Case{-2, 0, 0}}) {
        bar.setPosition(c.set);
        EXPECT_EQ(SendMessageA(bar.hwnd(), PBM_GETPOS, 0, 0), c.position) << "set " << c.set;
        EXPECT_EQ(bar.percentage(), c.percentage) << "set " << c.set;
    }
    SendMessageA(bar.hwnd(), PBM_SETRANGE32, 0, 100);
    SendMessageA(bar.hwnd(), PBM_SETPOS, 42, 0);
    EXPECT_EQ(bar.position(), 42);
    EXPECT_EQ(bar.maximum(), 100);
}

} // namespace
