#include "remediation/Quarantine/QuarantineListing.h"

#include <gtest/gtest.h>

namespace {

std::string plainCount(std::size_t count) { return std::to_string(count); }

TEST(QuarantineListing, RegistryOnlySet) {
    BackupSet set;
    set.registryFiles = {"C:\\Q\\1.reg", "C:\\Q\\2.reg"};
    const std::vector<std::vector<std::string>> texts = {
        {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "\"a\"=\"b\""},
        {"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Y]"},
    };
    EXPECT_EQ(quarantineListing(set, texts, plainCount),
              (std::vector<std::string>{
                  "*** Total files quarantined: 0 ***", "",
                  "*** Total folders quarantined: 0 ***", "",
                  "*** Total registry items quarantined: 2 ***", "*** Registry items quarantined ***",
                  "", "[HKEY_CURRENT_USER\\X]", "\"a\"=\"b\"",
                  "Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Y]"}));
}

// Backups of both halves name the same paths; those of the 64-bit half say so.
TEST(QuarantineListing, BackupsOfThe64BitHalfCarryTheMark) {
    BackupSet set;
    set.registryFiles = {"C:\\Q\\1.reg", "C:\\Q\\2.reg"};
    set.registryFiles64 = {"C:\\Q\\2.reg"};
    set.repairedLines = {"O4 - HKLM\\..\\Run: [x] x.exe (64-bit)"};
    set.absentValues = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\K", "v", RegistryView::Bits64}};
    const std::vector<std::vector<std::string>> texts = {
        {"Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo]", "\"a\"=\"[b]\""},
        {"Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo]", "\"a\"=\"[b]\"",
         "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]"},
    };
    EXPECT_EQ(quarantineListing(set, texts, plainCount),
              (std::vector<std::string>{
                  "*** Advanced Workshop repair of 1 item(s) ***", "   O4 - HKLM\\..\\Run: [x] x.exe (64-bit)",
                  "   HKEY_LOCAL_MACHINE\\SOFTWARE\\K (64-bit) [v] was not there", "",
                  "*** Total files quarantined: 0 ***", "",
                  "*** Total folders quarantined: 0 ***", "",
                  "*** Total registry items quarantined: 2 ***", "*** Registry items quarantined ***",
                  "Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo]", "\"a\"=\"[b]\"",
                  "Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo] (64-bit)",
                  "\"a\"=\"[b]\"", "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone] (64-bit)"}));
}

TEST(QuarantineListing, FilesAndFoldersAreIndented) {
    BackupSet set;
    set.files = {{"C:\\a\\x.exe", "x.exe"}, {"C:\\b\\x.exe", "x (2).exe"}};
    set.folders = {{"C:\\Bad", "Bad"}};
    const auto thousands = [](std::size_t count) { return count == 2 ? std::string("two") : std::to_string(count); };
    EXPECT_EQ(quarantineListing(set, {}, thousands),
              (std::vector<std::string>{
                  "*** Total files quarantined: two ***", "*** Files quarantined ***",
                  "   C:\\a\\x.exe", "   C:\\b\\x.exe", "",
                  "*** Total folders quarantined: 1 ***", "*** Folders quarantined ***", "   C:\\Bad", "",
                  "*** Total registry items quarantined: 0 ***"}));
}

TEST(QuarantineListing, AWorkshopSetListsItsLinesIniEntriesAndStoppedServicesFirst) {
    BackupSet set;
    set.files = {{"C:\\x\\helper.dll", "helper.dll"}};
    set.repairedLines = {"BrowserHelperObject: Bad", "Service: Bad (BadSvc)"};
    set.stoppedServices = {"BadSvc"};
    set.iniEntries = {{"C:\\W\\control.ini", "don't load", "inetcpl.cpl", "yes"},
                      {"C:\\W\\IEReset.inf", "strings", "START_PAGE_URL", std::nullopt}};
    set.absentValues = {{"HKEY_LOCAL_MACHINE\\Software\\URL\\DefaultPrefix", ""}};
    EXPECT_EQ(quarantineListing(set, {}, plainCount),
              (std::vector<std::string>{
                  "*** Advanced Workshop repair of 2 item(s) ***", "   BrowserHelperObject: Bad",
                  "   Service: Bad (BadSvc)", "   C:\\W\\control.ini [don't load] inetcpl.cpl was: yes",
                  "   C:\\W\\IEReset.inf [strings] START_PAGE_URL was not there",
                  "   HKEY_LOCAL_MACHINE\\Software\\URL\\DefaultPrefix [(default)] was not there",
                  "   The service BadSvc was stopped; restoring this backup does not start it again.", "",
                  "*** Total files quarantined: 1 ***", "*** Files quarantined ***", "   C:\\x\\helper.dll", "",
                  "*** Total folders quarantined: 0 ***", "",
                  "*** Total registry items quarantined: 0 ***"}));
}

} // namespace
