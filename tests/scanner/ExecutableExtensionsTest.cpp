#include "scanner/ExecutableExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecutableExtensionsTest, ExtensionOfAPath) {
    EXPECT_EQ(UpperExtensionOf("C:\\a\\tool.exe"), "EXE");
    EXPECT_EQ(UpperExtensionOf("C:\\a\\report.Doc"), "DOC");
    EXPECT_EQ(UpperExtensionOf("C:\\a\\archive.tar.gz"), "GZ");
    EXPECT_EQ(UpperExtensionOf("C:\\a.dir\\README"), "");  // the dot belongs to the folder
    EXPECT_EQ(UpperExtensionOf("C:\\a\\trailing."), "");
    EXPECT_EQ(UpperExtensionOf("C:noext"), "");
}

TEST(ExecutableExtensionsTest, KeepsProgramsScriptsAndOfficeDocuments) {
    for (const char* kept : {"ADE", "BAT", "COM", "DLL", "EXE", "JS", "LNK", "SCR", "SYS", "URL", "VB",
                             "WSH", "DOC", "DOT", "DOCX", "DO", "XLS", "XLSM", "XL"})
        EXPECT_TRUE(IsExecutableExtension(kept)) << kept;
    for (const char* skipped : {"TXT", "", "JPG", "EX", "EXEC", "D", "X", "ODOC", "J"})
        EXPECT_FALSE(IsExecutableExtension(skipped)) << skipped;
}

} // namespace
