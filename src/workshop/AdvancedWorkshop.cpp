#include "workshop/AdvancedWorkshop.h"

#include "workshop/AdvancedForm.h"

void AdvancedFormDeleter::operator()(TAdvancedForm* form) const { delete form; }

AdvancedFormOwner embedAdvancedWorkshop(const SettingsRecord& settings, HWND owner, ui::Panel& panel,
                                        const AdvancedFormSetup& setup) {
    AdvancedFormOptions options{.owner = owner};
    if (setup)
        setup(options);
    AdvancedFormOwner form(new TAdvancedForm(settings, std::move(options)));
    form->embedIn(panel);
    return form;
}
