/*
 * Puts a 32-pixel picture of the full box on the start page, whatever the quarantine holds, and
 * runs the caller's handler when it is clicked.
 */
#include "remediation/Quarantine/QuarantineShortcut.h"

#include "remediation/Quarantine/QuarantinePictures.h"

namespace {
constexpr int pictureSize = 32;
} // namespace

QuarantineShortcut::QuarantineShortcut(ui::Panel& startPage, std::function<void()> showQuarantinePage)
    : imgOpenQuarantine(startPage, "imgOpenQuarantine", {130, 410, pictureSize, pictureSize},
                        fullQuarantinePicture(pictureSize)) {
    imgOpenQuarantine.setCursor(LoadCursor(nullptr, IDC_HAND));
    imgOpenQuarantine.onClick = std::move(showQuarantinePage);
}
