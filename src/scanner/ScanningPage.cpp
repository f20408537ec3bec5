#include "scanner/ScanningPage.h"

#include "scanner/ScanAnimation.h"
#include "settings/SettingsFile.h"
#include "settings/Statistics.h"

namespace {

constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF red = RGB(255, 0, 0);

struct CounterLayout {
    const char* panelName;
    const char* captionName;
    const char* caption;
};

// The counters in the order of ScanCounters' members: five in the left column, four in
// the right one.
constexpr std::array<CounterLayout, 9> counterLayouts = {{
    {"lblRP", "lblRunningProcesses", "Running\r\nprocess(es)"},
    {"lblOS", "lblObjectsScanned", "Object(s)\r\nscanned"},
    {"lblOR", "lblObjectsIdentified", "Object(s)\r\nidentified"},
    {"lblNO", "lblObjectsFound", "Object(s)\r\nfound"},
    {"lblOI", "lblObjectsIgnoredNow", "Object(s)\r\nignored"},
    {"lblPI", "lblProcessesIdentified", "Process(es)\r\nidentified"},
    {"lblFI", "lblFilesIdentified", "File(s)\r\nidentified"},
    {"lblFolI", "lblFoldersIdentified", "Folder(s)\r\nidentified"},
    {"lblRI", "lblRegistryIdentified", "Registry key(s) identified"},
}};
constexpr std::size_t foundCounter = 3;

constexpr int counterTop = 150;
constexpr int counterRow = 44;
constexpr int panelWidth = 96;
constexpr int panelHeight = 30;

ui::Rect counterPlace(std::size_t index) {
    const bool left = index < 5;
    const int row = static_cast<int>(left ? index : index - 5);
    return {left ? 10 : 305, counterTop + row * counterRow, panelWidth, panelHeight};
}

ui::FontSpec bold() {
    ui::FontSpec font;
    font.bold = true;
    return font;
}

std::int32_t ScanCounters::*const counterMembers[] = {
    &ScanCounters::runningProcesses,  &ScanCounters::objectsScanned,     &ScanCounters::objectsIdentified,
    &ScanCounters::objectsFound,      &ScanCounters::objectsIgnored,     &ScanCounters::processesIdentified,
    &ScanCounters::filesIdentified,   &ScanCounters::foldersIdentified,  &ScanCounters::registryIdentified,
};

} // namespace

ScanningPage::ScanningPage(ui::Panel& page)
    : lblCurrentFile(page, "lblCurrentFile", "", {90, 40, 500, 56}),
      Animate(page, "Animate", {10, 34, 64, 64}, 90),
      lblTimeElapsed(page, "lblTimeElapsed", "00:00:00", {100, 464, 120, 16}),
      btnStop(page, "btnStop", "Stop", {480, 455, 110, 32}),
      btnStop2(page, "btnStop2", "Finish", {480, 455, 110, 32}),
      btnStop3(page, "btnStop3", "Show Results", {480, 455, 110, 32}),
      heading_(page, "lblScanProgress", "Scan progress", {10, 10, 580, 16}),
      countersHeading_(page, "lblScanStatistics", "Scan statistics", {10, 122, 580, 16}),
      timeCaption_(page, "lblTimeElapsedCaption", "Time elapsed:", {10, 464, 88, 16}) {
    heading_.setFont(bold());
    countersHeading_.setFont(bold());
    lblTimeElapsed.setFont(bold());
    Animate.setFrames(ScanAnimationFrames());
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        const ui::Rect place = counterPlace(i);
        Counter& counter = counters_[i];
        counter.panel = std::make_unique<ui::Panel>(page, counterLayouts[i].panelName, place,
                                                    RGB(255, 255, 255), "0");
        counter.panel->setBevel(ui::Bevel::Lowered);
        counter.panel->setFont(bold());
        counter.caption = std::make_unique<ui::Label>(
            page, counterLayouts[i].captionName, counterLayouts[i].caption,
            ui::Rect{place.right() + 10, place.y, 170, panelHeight});
    }
    showButtons(Buttons::Stop);
    resetCounters();
}

void ScanningPage::setCounter(Counter& counter, std::int32_t value) {
    if (counter.shown == value)
        return;
    counter.shown = value;
    counter.panel->setText(formatCount(value, userThousandsSeparator()));
}

void ScanningPage::setFoundColour(COLORREF colour) {
    counters_[foundCounter].panel->setFontColor(colour);
    counters_[foundCounter].caption->setFontColor(colour);
    counters_[foundCounter].panel->invalidate();
    counters_[foundCounter].caption->invalidate();
}

void ScanningPage::resetCounters() {
    for (Counter& counter : counters_)
        setCounter(counter, 0);
    foundRed_ = false;
    setFoundColour(navy);
}

void ScanningPage::showCounters(const ScanCounters& counters) {
    for (std::size_t i = 0; i < counters_.size(); ++i)
        setCounter(counters_[i], counters.*counterMembers[i]);
    if (!foundRed_ && counters.objectsFound > 0) {
        foundRed_ = true;
        setFoundColour(red);
    }
}

void ScanningPage::showButtons(Buttons buttons) {
    btnStop.setVisible(buttons == Buttons::Stop);
    btnStop2.setVisible(buttons == Buttons::NothingFound);
    btnStop3.setVisible(buttons == Buttons::SomethingFound);
}
