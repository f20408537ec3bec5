#include "scanner/ScanChoice.h"

namespace {

constexpr COLORREF explanationGrey = RGB(96, 96, 96);

ui::FontSpec bold() {
    ui::FontSpec font;
    font.bold = true;
    return font;
}

} // namespace

ScanChoice::ScanChoice(ui::Panel& page)
    : chkQuick(page, "chkQuick", "Perform quick computer scan", {20, 40, 400, 20}, true),
      chkComplete(page, "chkComplete", "Perform a full computer scan", {20, 96, 400, 20}),
      chkSelect(page, "chkSelect", "Perform a custom scan of the computer", {20, 144, 400, 20}),
      edtScanFolder(page, "edtScanFolder", {38, 190, 420, 21}),
      lblSelect(page, "lblSelect", "Browse", {470, 193, 60, 16}),
      btnNext(page, "btnNext", "Next", {480, 455, 110, 32}),
      heading_(page, "lblScanChoice", "Select the type of scan you want to perform", {10, 12, 580, 16}),
      quickText_(page, "lblQuickText",
                 "Checks the running processes, the cookies, the known spyware folders and files, "
                 "and the registry keys and values named by the database.",
                 {38, 62, 550, 28}),
      completeText_(page, "lblCompleteText",
                    "Checks the same places, then every file of every fixed drive, then searches the registry.",
                    {38, 118, 550, 16}),
      selectText_(page, "lblSelectText",
                  "Checks every file of the folder you choose below, then searches the registry.",
                  {38, 166, 550, 16}) {
    heading_.setFont(bold());
    for (ui::Label* text : {&quickText_, &completeText_, &selectText_})
        text->setFontColor(explanationGrey);
    edtScanFolder.setReadOnly(true);
    btnNext.setDefault(true);
}
