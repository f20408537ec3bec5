#include "workshop/AdvancedWorkshop.h"

#include "workshop/AdvancedForm.h"

void AdvancedFormDeleter::operator()(TAdvancedForm* form) const { delete form; }

AdvancedFormOwner embedAdvancedWorkshop(const SettingsRecord& settings, HWND owner, ui::Panel& panel) {
    AdvancedFormOwner form(new TAdvancedForm(settings, AdvancedFormOptions{.owner = owner}));
    form->embedIn(panel);
    return form;
}
