#pragma once
// The Scanning page: the object being examined, the animation, the nine counters with
// their captions, the scan clock and the three buttons that share one place (Stop while
// the scan runs; afterwards the one that leads back to the start or on to the results).
#include <array>
#include <memory>
#include <string>

#include "scanner/ScanCounters.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"

class ScanningPage {
public:
    explicit ScanningPage(ui::Panel& page);

    // Every counter back to "0"; the found counter and its caption navy again.
    void resetCounters();
    // Rewrites the panels whose value changed; the found counter and its caption turn
    // red with the first finding.
    void showCounters(const ScanCounters& counters);
    void setCurrentObject(const std::string& text) { lblCurrentFile.setText(text); }

    // Which of the three buttons shows: the scan runs, it ended with nothing found, or
    // it ended with findings.
    enum class Buttons { Stop, NothingFound, SomethingFound };
    void showButtons(Buttons buttons);

    ui::Label lblCurrentFile;
    ui::Animation Animate;
    ui::Label lblTimeElapsed;
    ui::Button btnStop;
    ui::Button btnStop2;
    ui::Button btnStop3;

private:
    struct Counter {
        std::unique_ptr<ui::Panel> panel;
        std::unique_ptr<ui::Label> caption;
        std::int32_t shown = -1;
    };
    void setCounter(Counter& counter, std::int32_t value);
    void setFoundColour(COLORREF colour);

    ui::Label heading_;
    ui::Label countersHeading_;
    ui::Label timeCaption_;
    // In the order of ScanCounters' members.
    std::array<Counter, 9> counters_;
    bool foundRed_ = false;
};
