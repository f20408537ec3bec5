#include "realtime/RealTimeMonitorForm.h"

#include "components/PathParts.h"
#include "components/ProgramFolder.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"
#include "realtime/ChangeTexts.h"
#include "realtime/DecisionStore.h"
#include "realtime/OwnEntries.h"
#include "realtime/TrayPictures.h"
#include "realtime/WatchReading.h"
#include "system/ProcessOperations.h"

namespace {

constexpr int width = 560;
constexpr int height = 380;
constexpr std::size_t noNotification = static_cast<std::size_t>(-1);
constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF red = RGB(192, 0, 0);

ui::FormOptions monitorOptions() {
    ui::FormOptions options;
    options.className = realTimeMonitorWindowClass;
    options.caption = realTimeMonitorCaption;
    options.name = "RealTimeMonitorForm";
    options.clientWidth = width;
    options.clientHeight = height;
    options.icon = monitoringIcon(true);
    return options;
}

std::string timeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[16];
    wsprintfA(text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return text;
}

std::string decisionText(const Decision& decision) {
    const bool allowed = decision.verdict == Verdict::Allowed;
    switch (decision.by) {
    case DecidedBy::OwnWork:
        return "Allowed (Varnholt at work)";
    case DecidedBy::Memory:
        return allowed ? "Allowed (remembered)" : "Denied (remembered)";
    case DecidedBy::User:
        break;
    }
    return allowed ? "Allowed" : "Denied";
}

std::vector<NotifiedKey> notifiedKeys(const std::vector<Watch>& watches, std::vector<std::size_t>& notificationOf) {
    std::vector<NotifiedKey> keys{{HKEY_CURRENT_USER, monitorKeyPath, false}};
    for (const Watch& watch : watches) {
        if (watch.kind == WatchKind::File) {
            notificationOf.push_back(noNotification);
            continue;
        }
        notificationOf.push_back(keys.size());
        keys.push_back({registryRootHandle(watch.root), watch.path, watch.kind == WatchKind::Subkeys, watch.view});
    }
    return keys;
}

std::vector<std::string> placesOf(const std::vector<Watch>& watches) {
    std::vector<std::string> places;
    for (const Watch& watch : watches)
        places.push_back(watchPlace(watch));
    return places;
}

} // namespace

CaughtList::CaughtList(const ui::Window& parent, const std::string& name, const ui::Rect& place)
    : ui::ListBox(parent, name, place, {.horizontalScrollBar = true}, LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT) {
    // Tab stops count in quarters of the font's average character width.
    const HDC dc = GetDC(hwnd());
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(send(WM_GETFONT)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(hwnd(), dc);
    const int quarter = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 4;
    const int stops[] = {caughtWhatColumn * 4 / quarter, caughtDecisionColumn * 4 / quarter};
    send(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    setHorizontalExtent(1600);
}

TKestrumRealTimeMonitorForm::TKestrumRealTimeMonitorForm(std::vector<Watch> watches,
                                                         std::unique_ptr<KnownBadProcesses> knownBad)
    : ui::Form(monitorOptions()),
      lblState(*this, "lblState", "Monitoring is off.", {10, 10, 300, 16}),
      chkMonitoring(*this, "chkMonitoring",
                    "Guard autostart entries, browser settings and the hosts file; end known bad processes",
                    {10, 30, width - 20, 17}),
      lblTime(*this, "lblTime", "Time", {12, 56, caughtWhatColumn, 14}),
      lblWhat(*this, "lblWhat", "What", {12 + caughtWhatColumn, 56, caughtDecisionColumn - caughtWhatColumn, 14}),
      lblDecision(*this, "lblDecision", "Decision", {12 + caughtDecisionColumn, 56, 150, 14}),
      lstCaught(*this, "lstCaught", {10, 72, width - 20, height - 120}),
      lblDatabase(*this, "lblDatabase", "", {10, height - 40, 300, 28}),
      btnForget(*this, "btnForget", "Forget decisions", {width - 230, height - 38, 120, 25}),
      btnHide(*this, "btnHide", "Hide", {width - 100, height - 38, 90, 25}),
      watches_(std::move(watches)),
      notifications_(std::make_unique<KeyNotifications>(notifiedKeys(watches_, notificationOf_))),
      guard_(placesOf(watches_)),
      decisions_(loadDecisions()),
      knownBad_(std::move(knownBad)),
      trayIcon_(monitoringIcon(false), "Varnholt - Activity Monitor"),
      lookTimer_(lookInterval, false) {
    for (ui::Label* heading : {&lblTime, &lblWhat, &lblDecision})
        heading->setFont({.bold = true});
    lblDatabase.setText(knownBad_ && knownBad_->loaded()
                            ? "Known bad processes are ended."
                            : "Program database not loaded: processes are not checked.");
    chkMonitoring.onClick = [this] { chkMonitoring.checked() ? startMonitoring() : stopMonitoring(); };
    btnForget.onClick = [this] {
        forgetDecisions();
        decisions_.forgetAll();
        addLine("Remembered decisions", "Forgotten");
    };
    btnHide.onClick = [this] { hideToTray(); };
    question_.onAnswer = [this](std::uint64_t id, Verdict verdict, bool remember) { answered(id, verdict, remember); };
    trayIcon_.onClick = [this] { showFromTray(); };
    lookTimer_.onTimer = [this] { look(true); };
    trayIcon_.setActive(true);
    showState();
}

TKestrumRealTimeMonitorForm::~TKestrumRealTimeMonitorForm() {
    lookTimer_.setEnabled(false);
    if (monitoring_)
        writeMonitorFlag(startedValue, false);
    trayIcon_.setActive(false);
}

const std::vector<HANDLE>& TKestrumRealTimeMonitorForm::notificationEvents() const { return notifications_->events(); }

void TKestrumRealTimeMonitorForm::acceptEverything() {
    guard_.clear();
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (notificationOf_[i] != noNotification)
            notifications_->changed(notificationOf_[i]);
        // A place unreadable now is accepted at its first reading.
        if (auto reading = readWatch(watches_[i]))
            guard_.accept(i, std::move(*reading));
    }
    processes_.reset();
}

void TKestrumRealTimeMonitorForm::startMonitoring() {
    if (monitoring_)
        return;
    monitoring_ = true;
    decisions_ = loadDecisions();
    acceptEverything();
    writeMonitorFlag(startedValue, true);
    lookTimer_.setEnabled(true);
    showState();
}

// Nothing is asked after the stop: the questions waiting go with the accepted states.
void TKestrumRealTimeMonitorForm::stopMonitoring() {
    if (!monitoring_)
        return;
    monitoring_ = false;
    lookTimer_.setEnabled(false);
    guard_.clear();
    question_.withdraw();
    writeMonitorFlag(startedValue, false);
    showState();
}

void TKestrumRealTimeMonitorForm::look(bool timerTick) {
    // Every fired notification is taken, also while not monitoring, so none stays set.
    std::vector<bool> notified(notificationEvents().size());
    for (std::size_t i = 0; i < notified.size(); ++i)
        notified[i] = notifications_->changed(i);
    if (!monitoring_)
        return;
    const DWORD now = GetTickCount();
    // The flag is read when the monitor key changed or a change is to be judged; without
    // notifications at every look, so that a raise between two changes is seen.
    bool flagRead = false;
    const auto readFlag = [&] {
        if (!flagRead)
            ownWork_.flagRead(readMonitorFlag(blockAllProcessesValue, false), now);
        flagRead = true;
    };
    if (notified[0] || !KeyNotifications::available())
        readFlag();
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        const std::size_t notification = notificationOf_[i];
        const bool mayHaveChanged = notification == noNotification ? timerTick : notified[notification];
        if (!mayHaveChanged)
            continue;
        const auto reading = readWatch(watches_[i]);
        if (!reading)
            continue;
        const auto ownWork = [&](const Change& change) {
            readFlag();
            return ownWork_.covers(now) || isOwnRunEntry(watches_[i], change, ProgramFolder());
        };
        for (const Decision& decision : guard_.observe(i, *reading, ownWork, decisions_))
            decided(decision);
    }
    showFrontQuestion();
    if (timerTick)
        lookAtProcesses();
}

void TKestrumRealTimeMonitorForm::decided(const Decision& decision) {
    const Watch& watch = watches_[decision.watch];
    std::string outcome = decisionText(decision);
    if (decision.verdict == Verdict::Denied && !restoreItem(watch, decision.item, decision.before)) {
        // Left as the other program made it; asking again would not help.
        const auto reading = readWatch(watch);
        guard_.acceptItem(decision.watch, decision.item,
                          reading ? itemState(*reading, decision.item) : decision.after);
        outcome += "; the old state could not be put back";
    }
    addLine(entryText(watch, decision.item) + " " + changeKindText(decision.before, decision.after) + ": " +
                stateText(decision.after),
            outcome);
}

void TKestrumRealTimeMonitorForm::answered(std::uint64_t id, Verdict verdict, bool remember) {
    const std::optional<Decision> decision = guard_.answer(id, verdict);
    if (decision) {
        if (remember) {
            const std::string key = decisionKey(watchPlace(watches_[decision->watch]), decision->item, decision->after);
            decisions_.remember(key, verdict);
            if (!storeDecision(key, verdict))
                addLine("Remembered decision", "Kept for this run only: the registry refused it");
        }
        decided(*decision);
    }
    showFrontQuestion();
}

void TKestrumRealTimeMonitorForm::showFrontQuestion() {
    const Question* front = guard_.front();
    if (!front) {
        question_.withdraw();
        return;
    }
    if (question_.shownId() == front->id)
        return;
    const Watch& watch = watches_[front->watch];
    question_.ask(front->id, entryText(watch, front->item) + " " + changeKindText(front->before, front->after),
                  changeTexts(front->before, front->after));
}

void TKestrumRealTimeMonitorForm::lookAtProcesses() {
    if (!knownBad_)
        return;
    for (const StartedProcess& process : processes_.sinceLastLook()) {
        const auto threat = knownBad_->threatOf(process.path);
        if (!threat)
            continue;
        const bool ended = KillProcessById(process.id);
        addLine("Process " + process.path + " (" + *threat + ")", ended ? "Ended" : "Could not be ended");
        if (ended)
            trayIcon_.showBalloon(realTimeMonitorCaption,
                                  "Ended " + fileNamePart(process.path) + ", a known bad process (" + *threat + ").");
    }
}

void TKestrumRealTimeMonitorForm::addLine(const std::string& what, const std::string& decision) {
    lstCaught.addItem(caughtLine(timeNow(), what, decision));
    lstCaught.setItemIndex(lstCaught.count() - 1);
}

void TKestrumRealTimeMonitorForm::showState() {
    chkMonitoring.setChecked(monitoring_);
    lblState.setText(monitoring_ ? "Monitoring is on." : "Monitoring is off.");
    lblState.setFontColor(monitoring_ ? green : red);
    trayIcon_.setIcon(monitoringIcon(monitoring_));
    trayIcon_.setHint(monitoring_ ? "Varnholt - Activity Monitor: monitoring" : "Varnholt - Activity Monitor: off");
}

void TKestrumRealTimeMonitorForm::hideToTray() { hide(); }

void TKestrumRealTimeMonitorForm::showFromTray() {
    show();
    restore();
    bringToFront();
}

std::optional<LRESULT> TKestrumRealTimeMonitorForm::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case startMonitoringMessage:
        startMonitoring();
        return 0;
    case stopMonitoringMessage:
        stopMonitoring();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            hideToTray();
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    }
    return std::nullopt;
}
