#include "remediation/Quarantine/BackupFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(BackupFile, ObjectNamesAndFoldersComeFromTheFormerPath) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Bad\\bad.exe", "bad.exe", "C:\\Program Files\\Bad"},
        {"C:\\Program Files\\Bad\\", "Bad", "C:\\Program Files"},
        {"C:\\x.dll", "x.dll", "C:"},
        {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ownName(c.path), c.name) << c.path;
        EXPECT_EQ(originalFolder(c.path), c.folder) << c.path;
    }
}

TEST(BackupFile, ListsCountsAndPathsLineByLine) {
    BackupSet set;
    set.files = {{"C:\\a\\one.exe", "one.exe"}, {"C:\\b\\two.dll", "two.dll"}};
    set.folders = {{"C:\\Program Files\\Bad", "Bad"}};
    set.registryFiles = {"C:\\V\\Quarantine\\45352,5\\17.reg"};
    EXPECT_EQ(formatBackupFile(set),
              "2\r\nC:\\a\\one.exe\r\nC:\\b\\two.dll\r\n"
              "1\r\nC:\\Program Files\\Bad\r\n"
              "1\r\nC:\\V\\Quarantine\\45352,5\\17.reg\r\n");
}

TEST(BackupFile, RegistryOnlySetListsNoFilesAndNoFolders) {
    BackupSet set;
    set.registryFiles = {"C:\\Q\\1.reg", "C:\\Q\\2.reg"};
    EXPECT_EQ(formatBackupFile(set), "0\r\n0\r\n2\r\nC:\\Q\\1.reg\r\nC:\\Q\\2.reg\r\n");
}

TEST(BackupFile, RenamedObjectsFollowTheCountedLines) {
    BackupSet set;
    set.files = {{"C:\\a\\x.exe", "x.exe"}, {"C:\\b\\x.exe", "x (2).exe"}};
    set.folders = {{"C:\\a\\Bad", "Bad"}, {"C:\\b\\Bad\\", "Bad (2)"}};
    const std::string text = formatBackupFile(set);
    // What a reader that goes by the counts sees is the plain layout.
    EXPECT_EQ(text, "2\r\nC:\\a\\x.exe\r\nC:\\b\\x.exe\r\n2\r\nC:\\a\\Bad\r\nC:\\b\\Bad\\\r\n0\r\n"
                    "F2=x (2).exe\r\nD2=Bad (2)\r\n");

    const BackupSet back = parseBackupFile(text);
    ASSERT_EQ(back.files.size(), 2u);
    ASSERT_EQ(back.folders.size(), 2u);
    EXPECT_EQ(back.files[0].storedName, "x.exe");
    EXPECT_EQ(back.files[1].storedName, "x (2).exe");
    EXPECT_EQ(back.files[1].originalPath, "C:\\b\\x.exe");
    EXPECT_EQ(back.folders[0].storedName, "Bad");
    EXPECT_EQ(back.folders[1].storedName, "Bad (2)");
    EXPECT_TRUE(back.registryFiles.empty());
}

TEST(BackupFile, TheWorkshopsLinesAndStoppedServicesComeLast) {
    BackupSet set;
    set.files = {{"C:\\b\\x.dll", "x (2).dll"}};
    set.repairedLines = {"Service: Bad (BadSvc) - C:\\x.exe", "O2 - F2=x: Line=not a kind of its own", ""};
    set.stoppedServices = {"BadSvc"};
    const std::string text = formatBackupFile(set);
    EXPECT_EQ(text, "1\r\nC:\\b\\x.dll\r\n0\r\n0\r\nF1=x (2).dll\r\n"
                    "Line=Service: Bad (BadSvc) - C:\\x.exe\r\nLine=O2 - F2=x: Line=not a kind of its own\r\nLine=\r\n"
                    "Service=BadSvc\r\n");
    const BackupSet back = parseBackupFile(text);
    EXPECT_EQ(back.files[0].storedName, "x (2).dll");
    EXPECT_EQ(back.repairedLines, set.repairedLines);
    EXPECT_EQ(back.stoppedServices, set.stoppedServices);
    EXPECT_FALSE(back.empty());
    // A set of the scan's repair has none of them.
    const BackupSet older = parseBackupFile("1\r\nC:\\a\\x.exe\r\n0\r\n1\r\nC:\\Q\\5.reg\r\n");
    EXPECT_TRUE(older.repairedLines.empty());
    EXPECT_TRUE(older.stoppedServices.empty());
    EXPECT_EQ(formatBackupFile(older), "1\r\nC:\\a\\x.exe\r\n0\r\n1\r\nC:\\Q\\5.reg\r\n");
}

TEST(BackupFile, IniEntriesNameTheirFileAndSection) {
    BackupSet set;
    set.iniEntries = {{"C:\\W\\control.ini", "don't load", "inetcpl.cpl", "yes=really"},
                      {"C:\\W\\Inf\\IEReset.inf", "strings", "START_PAGE_URL", std::nullopt}};
    const std::string text = formatBackupFile(set);
    EXPECT_EQ(text, "0\r\n0\r\n0\r\nIniFile=C:\\W\\control.ini\r\nIniSection=don't load\r\n"
                    "IniEntry=inetcpl.cpl=yes=really\r\nIniFile=C:\\W\\Inf\\IEReset.inf\r\nIniSection=strings\r\n"
                    "IniAbsent=START_PAGE_URL\r\n");
    EXPECT_EQ(parseBackupFile(text).iniEntries, set.iniEntries);
    EXPECT_FALSE(parseBackupFile(text).empty()) << "an INI entry is something to put back";
    for (const char* damaged : {"0\r\n0\r\n0\r\nIniEntry=a=b\r\n", "0\r\n0\r\n0\r\nIniFile=x\r\nIniAbsent=a\r\n",
                                "0\r\n0\r\n0\r\nIniFile=x\r\nIniSection=s\r\nIniEntry=no equals\r\n"})
        EXPECT_THROW(parseBackupFile(damaged), std::runtime_error) << damaged;
}

TEST(BackupFile, ValuesTheRepairWroteWhereThereWereNoneComeLast) {
    BackupSet set;
    set.repairedLines = {"DefaultPrefix changed: []"};
    set.absentValues = {{"HKEY_LOCAL_MACHINE\\Software\\X", "a\\b"}, {"HKEY_CURRENT_USER\\Y", ""}};
    const std::string text = formatBackupFile(set);
    EXPECT_EQ(text, "0\r\n0\r\n0\r\nLine=DefaultPrefix changed: []\r\n"
                    "RegistryAbsent=HKEY_LOCAL_MACHINE\\Software\\X\\a%$%b\r\nRegistryAbsent=HKEY_CURRENT_USER\\Y\\\r\n");
    const BackupSet back = parseBackupFile(text);
    EXPECT_EQ(back.absentValues, set.absentValues);
    EXPECT_FALSE(back.empty()) << "a value to delete is something to put back";
}

// Older sets hold no view lines: every backup of theirs is of the native half.
TEST(BackupFile, BackupsOfThe64BitHalfSaySoAndOthersAreNative) {
    BackupSet set;
    set.registryFiles = {"C:\\Q\\1.reg", "C:\\Q\\2.reg"};
    set.registryFiles64 = {"C:\\Q\\2.reg"};
    set.absentValues = {{"HKEY_LOCAL_MACHINE\\Software\\X", "a", RegistryView::Bits64},
                        {"HKEY_LOCAL_MACHINE\\Software\\X", "b"}};
    const std::string text = formatBackupFile(set);
    EXPECT_EQ(text, "0\r\n0\r\n2\r\nC:\\Q\\1.reg\r\nC:\\Q\\2.reg\r\n"
                    "RegistryAbsent64=HKEY_LOCAL_MACHINE\\Software\\X\\a\r\n"
                    "RegistryAbsent=HKEY_LOCAL_MACHINE\\Software\\X\\b\r\nRegistry64=C:\\Q\\2.reg\r\n");
    const BackupSet back = parseBackupFile(text);
    EXPECT_EQ(back.registryFiles64, set.registryFiles64);
    EXPECT_EQ(back.absentValues, set.absentValues);
    EXPECT_EQ(back.registryViewOf("C:\\Q\\1.reg"), RegistryView::Native);
    EXPECT_EQ(back.registryViewOf("C:\\Q\\2.reg"), RegistryView::Bits64);
    EXPECT_EQ(parseBackupFile("0\r\n0\r\n1\r\nC:\\Q\\1.reg\r\n").registryViewOf("C:\\Q\\1.reg"),
              RegistryView::Native);
}

TEST(BackupFile, ReadsAnyLineEndAndStopsAtTheCounts) {
    const BackupSet set = parseBackupFile("1\nC:\\a\\x.exe\r0\r\n1\nC:\\Q\\5.reg");
    ASSERT_EQ(set.files.size(), 1u);
    EXPECT_EQ(set.files[0].originalPath, "C:\\a\\x.exe");
    EXPECT_EQ(set.files[0].storedName, "x.exe");
    EXPECT_TRUE(set.folders.empty());
    ASSERT_EQ(set.registryFiles.size(), 1u);
    EXPECT_EQ(set.registryFiles[0], "C:\\Q\\5.reg");
    EXPECT_TRUE(parseBackupFile("0\r\n0\r\n0\r\n\r\n").empty());
}

TEST(BackupFile, DamagedFilesRaise) {
    const char* damaged[] = {
        "",                              // no count at all
        "x\r\n0\r\n0\r\n",               // a count that is no number
        "2\r\nC:\\a\r\n",                // fewer paths than counted
        "1\r\nC:\\a\\x\r\n0\r\n",        // the registry count is missing
        "0\r\n0\r\n0\r\nF1=x\r\n",       // a stored name for a file the set does not hold
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=..\\..\\x\r\n", // a stored name outside the set folder
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nX1=y\r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=\r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=.\r\n",     // the set folder itself
        "0\r\n1\r\nC:\\a\\y\r\n0\r\nD1=..\r\n",    // the quarantine folder
        "-1\r\n0\r\n0\r\n",
        "1x\r\nC:\\a\\x\r\n0\r\n0\r\n",  // a count with trailing characters
        "0\r\n0\r\n1 \r\nC:\\Q\\1.reg\r\n",
        // stored names that the system would take for another entry
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=../../x\r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=x.\r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=x \r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=nul.txt\r\n",
        "1\r\nC:\\a\\x\r\n0\r\n0\r\nF1=x:stream\r\n",
        "1\r\nC:\\a\\x/..\r\n0\r\n0\r\n",
        // a value to delete that names no key and value
        "0\r\n0\r\n0\r\nRegistryAbsent=novalue\r\n",
        "0\r\n0\r\n0\r\nRegistryAbsent64=novalue\r\n",
        // a 64-bit half for a registry backup the set does not hold
        "0\r\n0\r\n1\r\nC:\\Q\\1.reg\r\nRegistry64=C:\\Q\\2.reg\r\n",
        // a former path whose own name leaves the set folder
        "2\r\nC:\\\r\nC:\\b\\bad.exe\r\n0\r\n0\r\n",
        "0\r\n1\r\nC:\\Program Files\\..\r\n0\r\n",
    };
    for (const char* text : damaged)
        EXPECT_THROW(parseBackupFile(text), std::runtime_error) << text;
}

TEST(BackupFile, ACountThatIsNoNumberIsNamedInTheError) {
    try {
        parseBackupFile("abc\r\n");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}

} // namespace
