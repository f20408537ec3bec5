#include "settings/SettingsRecord.h"

#include "settings/IniFile.h"

#include <variant>

namespace {

using BoolMember = bool SettingsRecord::*;
using StringMember = std::string SettingsRecord::*;

struct SettingsKey {
    const char* name;
    std::variant<BoolMember, StringMember> member;
};

// The keys in the order the file has always been read and written in.
constexpr SettingsKey settingsKeys[] = {
    {"StartWithWindows", &SettingsRecord::StartWithWindows},
    {"EnableVirusScanner", &SettingsRecord::EnableVirusScanner},
    {"SkipNonEXE", &SettingsRecord::SkipNonEXE},
    {"MinimizeToTray", &SettingsRecord::MinimizeToTray},
    {"Quarantine", &SettingsRecord::Quarantine},
    {"DeepScanReg", &SettingsRecord::DeepScanReg},
    {"UnregisterDLLs", &SettingsRecord::UnregisterDLLs},
    {"BlockIP2IP", &SettingsRecord::BlockIP2IP},
    {"PermanentErase", &SettingsRecord::PermanentErase},
    {"FullReport", &SettingsRecord::FullReport},
    {"Mark", &SettingsRecord::Mark},
    {"Confirm", &SettingsRecord::Confirm},
    {"IncludeProcesses", &SettingsRecord::IncludeProcesses},
    {"DefaultSearchPage", &SettingsRecord::DefaultSearchPage},
    {"DefaultSearchAssistant", &SettingsRecord::DefaultSearchAssistant},
    {"DefaultSearchCustomize", &SettingsRecord::DefaultSearchCustomize},
    {"PopupBlocker", &SettingsRecord::PopupBlocker},
    {"DisableActiveX", &SettingsRecord::DisableActiveX},
    {"EnableProtection", &SettingsRecord::EnableProtection},
    {"Homepage", &SettingsRecord::Homepage},
    {"EnableScheduler", &SettingsRecord::EnableScheduler},
    {"Day", &SettingsRecord::Day},
    {"Hour", &SettingsRecord::Hour},
    {"Minute", &SettingsRecord::Minute},
    {"Perform", &SettingsRecord::Perform},
    {"ScheduleTimerEnabled", &SettingsRecord::ScheduleTimerEnabled},
    {"EnableActiveMonitor", &SettingsRecord::EnableActiveMonitor},
};

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

SettingsRecord readSettingsRecord(const IniFile& file) {
    const SettingsRecord defaults;
    SettingsRecord settings;
    for (const SettingsKey& key : settingsKeys) {
        std::visit(Overloaded{
                       [&](BoolMember member) {
                           settings.*member = file.readBool(settingsSection, key.name, defaults.*member);
                       },
                       [&](StringMember member) {
                           settings.*member = file.readString(settingsSection, key.name, defaults.*member);
                       },
                   },
                   key.member);
    }
    return settings;
}

void writeSettingsRecord(IniFile& file, const SettingsRecord& settings) {
    for (const SettingsKey& key : settingsKeys) {
        std::visit(Overloaded{
                       [&](BoolMember member) { file.writeBool(settingsSection, key.name, settings.*member); },
                       [&](StringMember member) { file.writeString(settingsSection, key.name, settings.*member); },
                   },
                   key.member);
    }
}
