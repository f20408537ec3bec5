#include "components/VersionInfo.h"

#include "EmbeddedHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class VersionInfoTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    const std::string helper = writeHelperProgram(folder.withSlash(), "versioned.exe");
};

void expectNothing(const TVersionInfo& info) {
    EXPECT_EQ(info.TranslationCount(), 0);
    EXPECT_EQ(info.CurrentTranslation(), -1);
    EXPECT_EQ(info.CurrentTranslationText(), "");
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(info.GetVersionString(index), "") << index;
    EXPECT_EQ(info.GetVersionString("CompanyName"), "");
}

} // namespace

TEST_F(VersionInfoTest, ReadsTheFirstLanguageOfTheTranslationTable) {
    TVersionInfo info;
    info.SetFileName(helper);
    EXPECT_EQ(info.TranslationCount(), 2);
    EXPECT_EQ(info.CurrentTranslation(), 0);
    EXPECT_EQ(info.CurrentTranslationText(), "040904b0");
    EXPECT_EQ(info.GetVersionString(1), "North Workshop");
    EXPECT_EQ(info.GetVersionString("FileDescription"), "Helper program");
    EXPECT_EQ(info.GetVersionString("Motto"), "free entry");
    EXPECT_EQ(info.GetVersionString("NoSuchEntry"), "");
}

TEST_F(VersionInfoTest, EachIndexNamesItsEntry) {
    const char* const expected[] = {
        "helper comments", "North Workshop",   "Helper program",           "1.2.3.4",
        "helper-internal", "Copyright North Workshop", "no marks",         "helper.exe",
        "private 7",       "Helper Product",   "1.2",                      "special 9",
    };
    TVersionInfo info;
    info.SetFileName(helper);
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(info.GetVersionString(index), expected[index]) << index;
    EXPECT_EQ(info.GetVersionString(-1), "");
    EXPECT_EQ(info.GetVersionString(12), "");
}

TEST_F(VersionInfoTest, SelectingATranslationOutsideTheTableGivesNone) {
    TVersionInfo info;
    info.SetFileName(helper);
    info.SetCurrentTranslation(1);
    EXPECT_EQ(info.CurrentTranslationText(), "040704e4");
    EXPECT_EQ(info.GetVersionString(1), "Werkstatt Nord");
    EXPECT_EQ(info.GetVersionString(0), "") << "the German table has no comments";
    for (int outside : {2, -1, 100}) {
        info.SetCurrentTranslation(outside);
        EXPECT_EQ(info.CurrentTranslation(), -1) << outside;
        EXPECT_EQ(info.CurrentTranslationText(), "");
        EXPECT_EQ(info.GetVersionString(1), "");
    }
}

TEST_F(VersionInfoTest, FilesWithoutAResourceAnswerEmptyTexts) {
    const std::string files[] = {
        folder.write("plain.txt", "no resource in here"),
        folder.write("empty.exe", ""),
        folder.withSlash() + "missing.exe",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TVersionInfo info;
        info.SetFileName(file);
        expectNothing(info);
    }
}

TEST_F(VersionInfoTest, AnotherFileReplacesWhatWasRead) {
    TVersionInfo info;
    info.SetFileName(helper);
    ASSERT_EQ(info.GetVersionString(1), "North Workshop");
    info.SetFileName(folder.write("plain.txt", "text"));
    expectNothing(info);
}

TEST_F(VersionInfoTest, EmptyNameReadsTheRunningProgram) {
    const TVersionInfo created;
    EXPECT_EQ(created.FileName(), "");
    EXPECT_EQ(created.GetVersionString(1), "Varnholt test bench");

    TVersionInfo info;
    info.SetFileName(helper);
    info.SetFileName("");
    EXPECT_EQ(info.GetVersionString(2), "Component tests");
}
