// Moving, deleting and shredding files and folders on the real file system.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "system/FileOperations.h"
#include "system/FileShredder.h"
#include "system/SystemQueries.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::readFile;
using testsupport::TempFolder;

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Records every message box instead of showing it.
class MessageBoxRecorder {
public:
    MessageBoxRecorder() {
        previous_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { ui::setMessageBoxResponder(previous_); }
    std::vector<std::string> texts;

private:
    ui::MessageBoxResponder previous_;
};

// Runs the test with another current folder and restores the old one.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(previous_); }

private:
    char previous_[MAX_PATH + 1] = {};
};

TEST(ForcedFileOperations, MissingSourcesCountAsDone) {
    TempFolder temp;
    const std::string missing = temp.withSlash() + "missing";
    const std::string target = temp.withSlash() + "target";
    EXPECT_TRUE(MoveFileForced(missing, target));
    EXPECT_TRUE(DeleteFileForced(missing));
    EXPECT_TRUE(DeleteFolderForced(missing));
    EXPECT_FALSE(exists(target));
}

TEST(ForcedFileOperations, MoveFileByTheShell) {
    // A target that exists is replaced; missing target folders are created.
    for (const char* targetName : {"bad.exe.moved", "Quarantine\\Set 1\\bad.exe", "existing.exe"}) {
        TempFolder temp;
        const std::string source = temp.write("from\\bad.exe", "payload");
        temp.write("existing.exe", "old");
        const std::string target = temp.withSlash() + targetName;
        EXPECT_TRUE(MoveFileForced(source, target)) << targetName;
        EXPECT_FALSE(exists(source)) << targetName;
        EXPECT_EQ(readFile(target), "payload") << targetName;
    }
}

TEST(ForcedFileOperations, MoveFileByTheApiWhenTheShellRefusesTheTarget) {
    // The shell takes fully qualified paths only; the plain move resolves a relative
    // target against the current folder.
    TempFolder temp;
    const std::string source = temp.write("bad.exe", "payload");
    const CurrentFolder current(temp.withSlash() + "..");
    const std::string target = temp.path().filename().string() + "\\renamed.exe";
    EXPECT_TRUE(MoveFileForced(source, target));
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(readFile(temp.path() / "renamed.exe"), "payload");
}

TEST(ForcedFileOperations, MoveFileByCopyWhenTheTargetIsHeldOpen) {
    // A program keeps the old target open without letting it be deleted, so neither
    // the shell nor the plain move can replace it; the copy overwrites it in place.
    TempFolder temp;
    const std::string source = temp.write("bad.exe", "new content");
    const std::string target = temp.write("held.exe", "old");
    const ChildProcess holder({"hold", target});
    EXPECT_TRUE(MoveFileForced(source, target));
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(readFile(target), "new content");
}

TEST(ForcedFileOperations, MoveFileFailsWhileTheSourceCannotBeRead) {
    TempFolder temp;
    const std::string source = temp.write("locked.exe", "payload");
    const std::string target = temp.withSlash() + "target.exe";
    const ChildProcess holder({"hold-exclusive", source});
    EXPECT_FALSE(MoveFileForced(source, target));
    EXPECT_TRUE(exists(source));
    EXPECT_FALSE(exists(target));
}

TEST(ForcedFileOperations, MoveFolderIntoAnExistingFolderOrUnderANewName) {
    TempFolder temp;
    temp.write("Bad Toolbar\\bin\\tb.dll", "dll");
    fs::create_directories(temp.path() / "Quarantine");

    EXPECT_TRUE(MoveFolderTo(temp.withSlash() + "Bad Toolbar", temp.withSlash() + "Quarantine"));
    EXPECT_EQ(readFile(temp.path() / "Quarantine" / "Bad Toolbar" / "bin" / "tb.dll"), "dll");

    EXPECT_TRUE(MoveFolderTo(temp.withSlash() + "Quarantine\\Bad Toolbar", temp.withSlash() + "Sets\\Set 1"));
    EXPECT_EQ(readFile(temp.path() / "Sets" / "Set 1" / "bin" / "tb.dll"), "dll");
    EXPECT_FALSE(exists(temp.withSlash() + "Quarantine\\Bad Toolbar"));
}

TEST(ForcedFileOperations, DeleteFolderWithReadOnlyFiles) {
    TempFolder temp;
    const std::string folder = temp.withSlash() + "Bad Folder";
    for (const char* file : {"Bad Folder\\a.exe", "Bad Folder\\sub\\b.dll", "Bad Folder\\sub\\deeper\\c.txt"})
        SetFileAttributesA(temp.write(file, "x").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(DeleteFolderForced(folder));
    EXPECT_FALSE(exists(folder));
    EXPECT_TRUE(exists(temp.withSlash()));
}

TEST(ForcedFileOperations, DeleteFolderGivenWithATrailingBackslash) {
    TempFolder temp;
    temp.write("Bad Folder\\a.exe", "x");
    EXPECT_TRUE(DeleteFolderForced(temp.withSlash() + "Bad Folder\\"));
    EXPECT_FALSE(exists(temp.withSlash() + "Bad Folder"));
}

TEST(ForcedFileOperations, DeleteFileLeavesItsNeighbours) {
    TempFolder temp;
    const std::string file = temp.write("bad.exe", "x");
    const std::string kept = temp.write("good.exe", "x");
    EXPECT_TRUE(DeleteFileForced(file));
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(exists(kept));
}

TEST(FileShredder, OverwritesAndDeletesTheFile) {
    TempFolder temp;
    const std::string file = temp.write("secret.doc", std::string(200000, 'S'));
    MessageBoxRecorder boxes;
    EXPECT_TRUE(ShredFile(file));
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(FileShredder, ZeroLengthFileGoes) {
    TempFolder temp;
    const std::string file = temp.write("empty.txt", "");
    EXPECT_TRUE(ShredFile(file));
    EXPECT_FALSE(exists(file));
}

TEST(FileShredder, FileThatCannotBeOpenedGivesFalseWithoutAMessage) {
    TempFolder temp;
    const std::string file = temp.write("locked.doc", "secret");
    const ChildProcess holder({"hold-exclusive", file});
    MessageBoxRecorder boxes;
    EXPECT_FALSE(ShredFile(file));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_FALSE(ShredFile(temp.withSlash() + "missing.doc"));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(SmallQueries, FileSizeOfFilesAndMissingNames) {
    TempFolder temp;
    EXPECT_EQ(GetFileSizeOf(temp.write("a.bin", std::string(70000, 'a'))), 70000);
    const std::string hidden = temp.write("hidden.bin", "abc");
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(GetFileSizeOf(hidden), 3);
    EXPECT_EQ(GetFileSizeOf(temp.withSlash() + "missing.bin"), 0);
}

TEST(SmallQueries, TempFileNameIsANewEmptyFile) {
    const std::string first = MakeTempFileName();
    const std::string second = MakeTempFileName();
    EXPECT_NE(first, second);
    for (const auto& name : {first, second}) {
        const fs::path path(name);
        EXPECT_EQ(path.filename().string().rfind("abc", 0), 0u) << name;
        EXPECT_TRUE(fs::is_regular_file(path)) << name;
        EXPECT_EQ(fs::file_size(path), 0u) << name;
        DeleteFileA(name.c_str());
    }
}

} // namespace
