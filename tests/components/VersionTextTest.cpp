#include "components/VersionText.h"

#include <gtest/gtest.h>

TEST(VersionText, KeyTableCoversTwelveEntriesAndNothingBeyond) {
    EXPECT_EQ(versionStringKey(0), "Comments");
    EXPECT_EQ(versionStringKey(7), "OriginalFileName");
    EXPECT_EQ(versionStringKey(11), "SpecialBuild");
    EXPECT_EQ(versionStringKey(-1), "");
    EXPECT_EQ(versionStringKey(12), "");
}

TEST(VersionText, TranslationIsLanguageThenCodePageInLowerCaseHex) {
    EXPECT_EQ(translationText(0x04B00409u), "040904b0");
    EXPECT_EQ(translationText(0x04E40407u), "040704e4");
    EXPECT_EQ(translationText(0x00000000u), "00000000");
    EXPECT_EQ(translationText(0xFFFFABCDu), "abcdffff");
}
