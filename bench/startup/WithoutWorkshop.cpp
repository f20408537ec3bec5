// For the start-up benchmark only: linked ahead of the workshop's library, these take
// the place of the workshop's embedding, so that the program starts as it would
// without the Advanced Workshop (its page stays empty) and everything else the same.
#include "workshop/AdvancedWorkshop.h"

void AdvancedFormDeleter::operator()(TAdvancedForm*) const {}

AdvancedFormOwner embedAdvancedWorkshop(const SettingsRecord&, HWND, ui::Panel&, WorkshopQuarantine,
                                        const AdvancedFormSetup&) {
    return {};
}
