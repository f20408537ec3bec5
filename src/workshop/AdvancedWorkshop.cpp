#include "workshop/AdvancedWorkshop.h"

#include "workshop/AdvancedForm.h"
#include "workshop/RepairBackup.h"

// Defined here because delete needs the complete class to run its destructor.
void AdvancedFormDeleter::operator()(TAdvancedForm* form) const { delete form; }

AdvancedFormOwner embedAdvancedWorkshop(const SettingsRecord& settings, HWND owner, ui::Panel& panel,
                                        WorkshopQuarantine quarantine,
                                        std::function<void(bool changing)> setChangingSystem,
                                        const AdvancedFormSetup& setup) {
    AdvancedFormOptions options{.owner = owner,
                                .quarantine = std::move(quarantine),
                                .setChangingSystem = std::move(setChangingSystem)};
    if (setup)
        setup(options);
    if (options.quarantine && options.quarantine->setRestoreScope)
        options.quarantine->setRestoreScope(workshopRestoreScope(options.sources));
    AdvancedFormOwner form(new TAdvancedForm(settings, std::move(options)));
    form->embedIn(panel);
    return form;
}
