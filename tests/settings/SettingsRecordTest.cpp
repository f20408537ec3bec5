/*
 * Checks that the settings record and the [Settings] section of an INI file stay in step. The
 * record goes out and comes back through an IniFile on a file in a temporary folder, and the
 * result is compared as raw text, as a whole record or key by key. Each write sits in its own
 * block, so that the IniFile which wrote is gone before the file is looked at again.
 */
#include "settings/SettingsRecord.h"

#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

TEST(SettingsRecord, DefaultsAreWrittenInKeyTableOrder) {
    TempFolder folder;
    const std::string path = (folder.path() / "Varnholt.ini").string();
    {
        IniFile file(path);
        // Nothing has been written to the file yet, so every value read here has to come from the
        // defaults. The write below then puts out each key, changed or not, and the exact text
        // depends on that.
        const SettingsRecord read = readSettingsRecord(file);
        EXPECT_EQ(read, SettingsRecord{});
        writeSettingsRecord(file, read);
    }
    EXPECT_EQ(readFile(path),
              "[Settings]\r\n"
              "StartWithWindows=0\r\n"
              "EnableVirusScanner=0\r\n"
              "SkipNonEXE=0\r\n"
              "MinimizeToTray=1\r\n"
              "Quarantine=1\r\n"
              "DeepScanReg=1\r\n"
              "UnregisterDLLs=1\r\n"
              "BlockIP2IP=0\r\n"
              "PermanentErase=0\r\n"
              "FullReport=0\r\n"
              "Mark=0\r\n"
              "Confirm=0\r\n"
              "IncludeProcesses=0\r\n"
              "DefaultSearchPage=http://www.microsoft.com/isapi/redir.dll?prd=ie&ar=iesearch\r\n"
              "DefaultSearchAssistant=http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchasst.htm\r\n"
              "DefaultSearchCustomize=http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchcust.htm\r\n"
              "PopupBlocker=0\r\n"
              "DisableActiveX=0\r\n"
              "EnableProtection=0\r\n"
              "Homepage=about:blank\r\n"
              "EnableScheduler=0\r\n"
              "Day=Monday\r\n"
              "Hour=00\r\n"
              "Minute=00\r\n"
              "Perform=Quick scan\r\n"
              "ScheduleTimerEnabled=0\r\n"
              "EnableActiveMonitor=1\r\n");
}

TEST(SettingsRecord, EveryMemberSurvivesAWriteAndARead) {
    SettingsRecord changed;
    // Flags are flipped, not set, because the defaults are mixed: MinimizeToTray starts as 1 and
    // Mark as 0. A flag that the write or the read leaves out comes back with its default and
    // shows up in the comparison. A new flag has to be added here by hand, or it is tested at its
    // default alone.
    for (bool* flag : {&changed.StartWithWindows, &changed.EnableVirusScanner, &changed.SkipNonEXE,
                       &changed.MinimizeToTray, &changed.Quarantine, &changed.DeepScanReg, &changed.UnregisterDLLs,
                       &changed.BlockIP2IP, &changed.PermanentErase, &changed.FullReport, &changed.Mark,
                       &changed.Confirm, &changed.IncludeProcesses, &changed.PopupBlocker, &changed.DisableActiveX,
                       &changed.EnableProtection, &changed.EnableScheduler, &changed.ScheduleTimerEnabled,
                       &changed.EnableActiveMonitor})
        *flag = !*flag;
    changed.DefaultSearchPage = "http://a/";
    changed.DefaultSearchAssistant = "http://b/";
    changed.DefaultSearchCustomize = "http://c/";
    changed.Homepage = "http://home/";
    changed.Day = "Sunday";
    changed.Hour = "23";
    changed.Minute = "59";
    changed.Perform = "Full scan";

    TempFolder folder;
    const std::string path = (folder.path() / "Varnholt.ini").string();
    {
        IniFile file(path);
        writeSettingsRecord(file, changed);
    }
    IniFile file(path);
    EXPECT_EQ(readSettingsRecord(file), changed);
}

TEST(SettingsRecord, OtherSectionsOfTheFileAreLeftAlone) {
    TempFolder folder;
    const std::string path = folder.write("Varnholt.ini", "[General]\r\nTotalScans=9\r\n[Settings]\r\nMark=1\r\n");
    {
        IniFile file(path);
        SettingsRecord settings = readSettingsRecord(file);
        EXPECT_TRUE(settings.Mark);
        settings.Mark = false;
        writeSettingsRecord(file, settings);
    }
    IniFile file(path);
    EXPECT_EQ(file.readInteger("General", "TotalScans", 0), 9);
    // The fallback is the opposite of the expected value: a missing key would give true, so false
    // proves that the file holds Mark as off.
    EXPECT_FALSE(file.readBool("Settings", "Mark", true));
}

} // namespace
