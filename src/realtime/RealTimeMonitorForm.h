#pragma once
// "RealTimeMonitor.exe"'s window, of class "TKestrumRealTimeMonitorForm" with the
// caption "Varnholt - Activity Monitor", as the main program finds it. WM_USER + 1
// starts monitoring and WM_USER + 2 stops it. While it monitors it guards the protected
// settings (a question for every change another program makes) and ends every new
// process the signature database names. The window lists what it caught (time, what,
// decision) and has the switches; minimised, it lives in the tray, whose icon shows
// whether it monitors. "Started" of the monitor key follows whether it monitors, so
// the main program's display shows off after the stop message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "realtime/ChangeGuard.h"
#include "realtime/KeyNotifications.h"
#include "realtime/KnownBadProcesses.h"
#include "realtime/NewProcesses.h"
#include "realtime/OwnWorkWindow.h"
#include "realtime/QuestionForm.h"
#include "realtime/WatchList.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Timer.h"
#include "ui/TrayIcon.h"

// The list of caught items: time, what and decision, in columns set by tab stops (in
// pixels from the list's left edge).
inline constexpr int caughtWhatColumn = 60;
inline constexpr int caughtDecisionColumn = 400;

class CaughtList : public ui::ListBox {
public:
    CaughtList(const ui::Window& parent, const std::string& name, const ui::Rect& place);
};

class TKestrumRealTimeMonitorForm : public ui::Form {
public:
    // How often the places without notifications, the hosts file and the processes are compared.
    static constexpr UINT lookInterval = 500;

    TKestrumRealTimeMonitorForm(std::vector<Watch> watches, std::unique_ptr<KnownBadProcesses> knownBad);
    ~TKestrumRealTimeMonitorForm() override;

    void startMonitoring();
    void stopMonitoring();
    bool monitoring() const { return monitoring_; }
    // Minimised: only the tray icon shows.
    void hideToTray();
    void showFromTray();

    // The events a wait of the message loop includes; look() after any of them fired.
    const std::vector<HANDLE>& notificationEvents() const;
    // Compares what may have changed; the timer also looks at the processes.
    void look(bool timerTick);
    QuestionForm& question() { return question_; }

    ui::Label lblState;
    ui::CheckBox chkMonitoring;
    ui::Label lblTime;
    ui::Label lblWhat;
    ui::Label lblDecision;
    CaughtList lstCaught;
    ui::Label lblDatabase;
    ui::Button btnForget;
    ui::Button btnHide;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void acceptEverything();
    void decided(const Decision& decision);
    void answered(std::uint64_t id, Verdict verdict, bool remember);
    void showFrontQuestion();
    void lookAtProcesses();
    void addLine(const std::string& what, const std::string& decision);
    void showState();

    std::vector<Watch> watches_;
    std::vector<std::size_t> notificationOf_;  // per watch; npos: compared by the timer
    std::unique_ptr<KeyNotifications> notifications_;
    ChangeGuard guard_;
    DecisionMemory decisions_;
    OwnWorkWindow ownWork_;
    std::unique_ptr<KnownBadProcesses> knownBad_;
    NewProcesses processes_;
    QuestionForm question_;
    ui::TrayIcon trayIcon_;
    ui::Timer lookTimer_;
    bool monitoring_ = false;
};
