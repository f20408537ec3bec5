#pragma once
// The picture on the start page that opens the Quarantine page.
#include "ui/Image.h"
#include "ui/Panel.h"

#include <functional>

class QuarantineShortcut {
public:
    QuarantineShortcut(ui::Panel& startPage, std::function<void()> showQuarantinePage);

    ui::Image imgOpenQuarantine;
};
