#pragma once
// The active monitor's only form: hidden off the screen, it writes the program's Run
// entry and asks for a full scan when the user has been idle for four hours, from the
// running main program (WM_USER + 1 to its window) or by starting "Varnholt.exe /full".
#include "monitor/InputTicks.h"
#include "ui/Form.h"

#include <string>

struct ActiveMonitorOptions {
    // Full path of this program; its folder is where "Varnholt.exe" lies.
    std::string programPath;
    InputTicksSource inputTicks = systemInputTicks;
    // The program's hidden application window, owner of the form; may be nullptr.
    HWND applicationWindow = nullptr;
    // Closing the form ends the message loop of the program.
    bool endProgramOnClose = true;
};

class TVarnholtActiveMonitorForm : public ui::Form {
public:
    static constexpr UINT timerInterval = 5000;

    // Creates the form (123 x 141 at 898,391) and runs FormCreate; the timer starts.
    explicit TVarnholtActiveMonitorForm(ActiveMonitorOptions options);
    ~TVarnholtActiveMonitorForm() override;

    // Moves the form off every screen, shows it and hides the application window.
    void FormShow();
    // One tick of the timer: the idle check and the full-scan request.
    void TimerTimer();
    bool timerEnabled() const { return timerEnabled_; }

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void requestFullScan();
    void setTimerEnabled(bool enabled);

    ActiveMonitorOptions options_;
    bool timerEnabled_ = false;
};
