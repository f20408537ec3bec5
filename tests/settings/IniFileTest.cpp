/*
 * Checks the settings file class through its effect on real files in a temporary folder. Most
 * tests write a text, change it through an IniFile, end or close the object, and compare the
 * file's bytes or read it with a second object. Changes are held in memory until close or the end
 * of the object, so the order of these steps matters. The cases cover untouched lines, limits,
 * equal names and failures to read or write.
 */
#include "settings/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

TEST(IniFile, WritingOneKeyKeepsEverythingElseOfTheFile) {
    TempFolder folder;
    const std::string path = folder.write("a.ini",
                                          "; kept comment\r\n"
                                          "[Settings]\r\n"
                                          "Mark=0\r\n"
                                          "odd line without equals\r\n"
                                          "\r\n"
                                          "[Other]\r\n"
                                          "Name = spaced value \r\n");
    {
        // The inner block ends the object, which writes the changes before the file is read below.
        IniFile file(path);
        file.writeBool("settings", "MARK", true);    // names compare without case
        file.writeString("Settings", "Added", "x");  // goes to the end of its section
        file.writeInteger("New", "Count", -7);       // a new section at the end
    }
    // "Added" goes before the blank line that closes its section, and the new section gets a blank
    // line in front. The line under "[Other]" keeps its spaces, since unchanged lines are written
    // back as they were.
    EXPECT_EQ(readFile(path),
              "; kept comment\r\n"
              "[Settings]\r\n"
              "Mark=1\r\n"
              "odd line without equals\r\n"
              "Added=x\r\n"
              "\r\n"
              "[Other]\r\n"
              "Name = spaced value \r\n"
              "\r\n"
              "[New]\r\n"
              "Count=-7\r\n");
    IniFile again(path);
    // Spaces around the name and the value are dropped when reading, although they remain in the
    // file.
    EXPECT_EQ(again.readString("Other", "name", ""), "spaced value");
}

TEST(IniFile, TheFileIsWrittenOnlyWhenAValueChanged) {
    TempFolder folder;
    // Line feeds only: a rewrite would turn them into CR LF.
    const std::string original = "[General]\nFirstRun=0\nTotalScans=3\n";
    const std::string path = folder.write("a.ini", original);
    {
        IniFile file(path);
        file.writeBool("General", "FirstRun", false);
        file.writeInteger("General", "TotalScans", 3);
        // Writing a value equal to the stored one is no change, so the end of the object leaves
        // the file alone.
        EXPECT_FALSE(file.modified());
    }
    EXPECT_EQ(readFile(path), original);

    const std::string missing = (folder.path() / "never.ini").string();
    { IniFile file(missing); }
    // An object that was given no values must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(IniFile, AMissingFileReadsDefaultsAndIsCreatedByTheFirstWrite) {
    TempFolder folder;
    const std::string path = (folder.path() / "new.ini").string();
    IniFile file(path);
    // Reading a default does not store it: the file below holds just the value written afterwards.
    EXPECT_EQ(file.readString("S", "K", "default"), "default");
    EXPECT_TRUE(file.readBool("S", "K", true));
    file.writeString("S", "K", "v");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(path), "[S]\r\nK=v\r\n");
    // The temporary file of the write is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

#ifdef _WIN32
// "Quarantine.ini" held open by another program while a repair reads it: written back
// once the other program has let go, it would list only the new set.
TEST(IniFile, AFileThatCouldNotBeReadIsNeverWrittenBack) {
    TempFolder folder;
    const std::string original = "[Set1]\r\nFileName=C:\\a.dat\r\n";
    const std::string path = folder.write("Quarantine.ini", original);
    // A share mode of 0 keeps others from opening the file while this handle is open, so the read
    // in the constructor fails.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    IniFile file(path);
    // The file could be written from here on. The refusal below therefore rests on the remembered
    // read failure, not on a lock that still exists.
    CloseHandle(held);
    // The existing set appears to be missing, which is why writing this state back would lose it.
    EXPECT_FALSE(file.sectionExists("Set1"));
    file.writeString("Set2", "FileName", "C:\\b.dat");
    EXPECT_FALSE(file.close());
    EXPECT_EQ(readFile(path), original);
}
#endif

TEST(IniFile, AFailedWriteKeepsTheChangesPendingAndReportsIt) {
    TempFolder folder;
    // The parent folder does not exist, so the write fails until the folder is created further
    // down.
    const std::string path = (folder.path() / "no such folder" / "a.ini").string();
    IniFile file(path);
    file.writeString("S", "K", "v");
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(file.modified());
    std::filesystem::create_directory(folder.path() / "no such folder");
    // The second close writes the value kept from the first attempt, without it being set again.
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(path), "[S]\r\nK=v\r\n");
}

TEST(IniFile, BooleansAndIntegersReadFromStoredText) {
    struct Case {
        const char* stored;
        bool defaultValue;
        bool expectedBool;
        int expectedInteger; // default 42
    };
    // A number other than 0 reads as true, also when negative. Text that is not a number as a
    // whole, such as "1x" or an empty value, gives the default. So does 99999999999, which does
    // not fit an int: the result is 42, not a cut-off number.
    const Case cases[] = {
        {"1", false, true, 1},      {"0", true, false, 0},  {"2", false, true, 2},
        {"-1", false, true, -1},    {"+5", false, true, 5}, {"abc", true, true, 42},
        {"abc", false, false, 42},  {"", true, true, 42},   {"1x", false, false, 42},
        {"99999999999", false, false, 42},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("b.ini", std::string("[S]\r\nK=") + c.stored + "\r\n");
        IniFile file(path);
        EXPECT_EQ(file.readBool("S", "K", c.defaultValue), c.expectedBool) << c.stored;
        EXPECT_EQ(file.readInteger("S", "K", 42), c.expectedInteger) << c.stored;
    }
}

TEST(IniFile, StringsAreLimitedTo255CharactersAndToOneLine) {
    TempFolder folder;
    const std::string longText(300, 'x');
    const std::string path = folder.write("c.ini", "[S]\r\nLong=" + longText + "\r\n");
    IniFile file(path);
    // The file keeps 300 characters, but reading returns the first 255. The limit holds for a
    // default handed back as well.
    EXPECT_EQ(file.readString("S", "Long", ""), std::string(255, 'x'));
    EXPECT_EQ(file.readString("S", "Missing", longText).size(), 255u);

    file.writeString("S", "Written", longText);
    // A value ends at its first line break. Otherwise the rest would become a section and a key of
    // its own in the file.
    file.writeString("S", "Broken", "first\r\n[Injected]\r\nKey=1");
    ASSERT_TRUE(file.close());
    IniFile again(path);
    EXPECT_EQ(again.readString("S", "Written", ""), std::string(255, 'x'));
    EXPECT_EQ(again.readString("S", "Broken", ""), "first");
    EXPECT_FALSE(again.sectionExists("Injected"));
}

TEST(IniFile, FullPathsAreReadAndWrittenWhole) {
    TempFolder folder;
    const std::string path = folder.write("p.ini", "");
    // The path has 3 + 290 + 19 = 312 characters, well over the 255 at which readString and
    // writeString cut.
    const std::string longPath = "C:\\" + std::string(290, 'p') + "\\Backup-45352.5.dat";
    {
        IniFile file(path);
        // The length limit does not apply to the full form, but the cut at the first line break
        // does.
        file.writeFullString("45352.5", "FileName", longPath + "\r\n[Injected]");
    }
    IniFile again(path);
    EXPECT_EQ(again.readFullString("45352.5", "FileName", ""), longPath);
    EXPECT_EQ(again.readFullString("45352.5", "Missing", longPath), longPath);
    EXPECT_FALSE(again.sectionExists("Injected"));
}

TEST(IniFile, TheSecondOfTwoEqualNamesCountsOnceTheFirstIsRemoved) {
    TempFolder folder;
    const std::string path = folder.write("e.ini", "[A]\r\nx=1\r\nX=2\r\n[B]\r\n[a]\r\nx=3\r\n");
    IniFile file(path);
    // Names compare without case, so "a" means the first section, "[A]", and "x" its first key.
    // Removing x=1 uncovers X=2, which is read next.
    file.deleteKey("a", "x");
    EXPECT_EQ(file.readInteger("A", "x", 0), 2);
    EXPECT_EQ(file.keys("A"), (std::vector<std::string>{"X"}));
    // Just the first of the two equal sections goes. The later "[a]" with x=3 then answers to the
    // name "A".
    file.eraseSection("A");
    EXPECT_EQ(file.readInteger("A", "x", 0), 3);
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"B", "a"}));
    file.writeString("A", "y", "4"); // the key goes to the section that is now the first
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(path), "[B]\r\n[a]\r\nx=3\r\ny=4\r\n");
}

TEST(IniFile, SectionsAndKeysCanBeListedAndRemoved) {
    TempFolder folder;
    const std::string path = folder.write("d.ini", "[A]\r\nx=1\r\ny=2\r\nX=3\r\n[B]\r\nz=1\r\n[a]\r\nw=1\r\n");
    IniFile file(path);
    // Equal names are listed once, in the spelling and at the place of their first appearance:
    // "[a]" and the key X are left out.
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(file.keys("A"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(file.readInteger("A", "X", 0), 1); // the first of two equal keys counts
    file.deleteKey("A", "y");
    file.eraseSection("B");
    EXPECT_TRUE(file.valueExists("A", "x"));
    EXPECT_FALSE(file.valueExists("A", "y"));
    ASSERT_TRUE(file.close());
    // The repeated key X=3 and the second section "[a]" were hidden from the lists but are still
    // in the file. Removing y and "[B]" takes away nothing else.
    EXPECT_EQ(readFile(path), "[A]\r\nx=1\r\nX=3\r\n[a]\r\nw=1\r\n");
}

} // namespace
