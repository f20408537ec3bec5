#pragma once
// A window of its own with the pages the Report page uses (ScanNow and Report, and
// IgnoreList for the ignore list's page),
// a program folder in a temporary folder, answers for message boxes, and mouse and
// key input sent to the results tree as a user would give it. The window is shown
// once for all tests (Wine without a window manager takes seconds to hide a window);
// each test makes its own Report page on it.
#include "findings/ReportPage.h"
#include "support/TempFolder.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct AskedMessage {
    std::string text;
    std::string caption;
    UINT flags;
};

class ReportWindowTest : public testing::Test {
protected:
    ReportWindowTest();
    ~ReportWindowTest() override;

    // Every message box is answered with `answer` and recorded.
    std::vector<AskedMessage> asked;
    int answer = IDYES;

    testsupport::TempFolder programFolder;
    std::string settingsFile() const { return programFolder.withSlash() + "Varnholt.ini"; }
    std::string scanFile() const { return programFolder.withSlash() + "Scan.dat"; }

    SignatureArrays signatures; // descriptions kept sorted by the tests
    ui::Form& form;
    ui::Panel& scanNowPage;
    ui::Panel& reportPage;
    ui::Panel& ignorePage;
    int returnedToStart = 0;
    int reportPageShown = 0;
    TReportPage page;

    ui::TreeItem findingNamed(const std::string& text) const;
    ui::TreeItem threatNamed(const std::string& text) const;
    std::vector<std::string> texts() const;

    // A left click on the node's check box, or on its text.
    void clickStateImage(ui::TreeItem item);
    void clickText(ui::TreeItem item);
    void pressKey(WORD key);

private:
    bool textRect(ui::TreeItem item, RECT& rect) const;
    void click(POINT at);
    ui::MessageBoxResponder previous_;
};

void pumpMessages();
