/*
 * Checks that a path splits into folder and file name without losing a character.
 */
#include "components/PathParts.h"

#include <gtest/gtest.h>

TEST(PathParts, SplitsAtTheLastBackslashOrDriveColon) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The separator stays with the folder, so folder plus name gives the path again: "C:" and
    // "setup.exe" make "C:setup.exe". Either part may be empty.
    const Case cases[] = {
        {"C:\\Windows\\System32\\kernel32.dll", "C:\\Windows\\System32\\", "kernel32.dll"},
        {"\\SystemRoot\\System32\\smss.exe", "\\SystemRoot\\System32\\", "smss.exe"},
        {"explorer.exe", "", "explorer.exe"},
        {"C:setup.exe", "C:", "setup.exe"},
        {"C:\\Program Files\\", "C:\\Program Files\\", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
    }
}
