#include "remediation/IgnoreFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class IgnoreFileTest : public testing::Test {
protected:
    std::string fileName() const { return (folder.path() / "Ignore.ini").string(); }

    testsupport::TempFolder folder;
    IgnoreLists lists;
};

TEST_F(IgnoreFileTest, ReadsSectionsInTheirOrderAndFillsTheLists) {
    folder.write("Ignore.ini",
                 "[Registry]\r\nHKEY_LOCAL_MACHINE\\Software\\Bad=Bad (1 trace)\r\n"
                 "[Files]\r\nC:\\b.exe=B (2 traces)\r\nc:\\a.exe=A (1 trace)\r\nC:\\bare.exe=\r\n"
                 "[Other]\r\nx=y\r\n");
    const IniFile file(fileName());
    const std::vector<IgnoreEntry> expected = {
        {IgnoreKind::File, "C:\\b.exe", "B (2 traces)"},
        {IgnoreKind::File, "c:\\a.exe", "A (1 trace)"},
        {IgnoreKind::File, "C:\\bare.exe", ""},
        {IgnoreKind::RegistryKey, "HKEY_LOCAL_MACHINE\\Software\\Bad", "Bad (1 trace)"},
    };
    EXPECT_EQ(readIgnoreFile(file, lists), expected);
    EXPECT_EQ(lists.Files.keys(), (std::vector<std::string>{"C:\\A.EXE", "C:\\B.EXE", "C:\\BARE.EXE"}));
    EXPECT_TRUE(IsIgnored(lists.Registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BAD"));
    EXPECT_EQ(lists.total(), 4u);
}

TEST_F(IgnoreFileTest, AMissingFileReadsAsEmpty) {
    lists.Files.insert("left over");
    const IniFile file(fileName());
    EXPECT_TRUE(readIgnoreFile(file, lists).empty());
    EXPECT_EQ(lists.total(), 0u);
}

TEST_F(IgnoreFileTest, AddsAKeyOnceWhateverItsCase) {
    {
        IniFile file(fileName());
        EXPECT_TRUE(addIgnoreEntry(file, lists, {IgnoreKind::Folder, "C:\\Bad Folder", "Bad (2 traces)"}));
        EXPECT_FALSE(addIgnoreEntry(file, lists, {IgnoreKind::Folder, "c:\\bad folder", "Other"}));
        EXPECT_TRUE(addIgnoreEntry(file, lists, {IgnoreKind::File, "c:\\bad folder", "Other"}));
    }
    EXPECT_EQ(testsupport::readFile(fileName()),
              "[Folders]\r\nC:\\Bad Folder=Bad (2 traces)\r\n\r\n[Files]\r\nc:\\bad folder=Other\r\n");
}

TEST_F(IgnoreFileTest, SurvivesARestartWithItsDescriptions) {
    {
        IniFile file(fileName());
        addIgnoreEntry(file, lists, {IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\Run\\a%$%b", "Bad (1 trace)"});
        addIgnoreEntry(file, lists, {IgnoreKind::Process, "C:\\Bad.exe", "Worse (3 traces)"});
    }
    IgnoreLists restarted;
    const std::vector<IgnoreEntry> expected = {
        {IgnoreKind::Process, "C:\\Bad.exe", "Worse (3 traces)"},
        {IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\Run\\a%$%b", "Bad (1 trace)"},
    };
    EXPECT_EQ(readIgnoreFile(IniFile(fileName()), restarted), expected);
    EXPECT_TRUE(IsIgnored(restarted.RegistryValues, "HKEY_CURRENT_USER\\RUN\\A%$%B"));
}

TEST_F(IgnoreFileTest, RemovingAnEntryTakesItOutOfListAndFile) {
    folder.write("Ignore.ini", "[RegistryValues]\r\nHKEY_CURRENT_USER\\Run\\Bad=Bad\r\nHKEY_CURRENT_USER\\Run\\Keep=Keep\r\n");
    {
        IniFile file(fileName());
        readIgnoreFile(file, lists);
        removeIgnoreEntry(file, lists, IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\Run\\Bad");
    }
    EXPECT_FALSE(IsIgnored(lists.RegistryValues, "HKEY_CURRENT_USER\\RUN\\BAD"));
    EXPECT_TRUE(IsIgnored(lists.RegistryValues, "HKEY_CURRENT_USER\\RUN\\KEEP"));
    EXPECT_EQ(testsupport::readFile(fileName()), "[RegistryValues]\r\nHKEY_CURRENT_USER\\Run\\Keep=Keep\r\n");
}

} // namespace
