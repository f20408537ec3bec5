/*
 * Walks small folder trees and compares the events the walker fires with the expected list.
 * Recorder turns the folder, file and end events into one list of strings, so their order can be
 * checked as well as their content. A walk is set up by assigning handlers, Directory and options,
 * and then Execute runs it and returns whether it finished without being stopped. The walker can
 * be used again, and its settings stay as they were left.
 */
#include "components/RecurseDir.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Records every event of a walker as "dir:" / "file:" + path and "end".
struct Recorder {
    std::vector<std::string> events;

    // With dirs false, OnDirFound stays unset, which some tests need because the walker reports
    // differently then. The handlers capture this, so the recorder must not move or go away while
    // the walker runs.
    void attach(TRecurseDir& walker, bool dirs = true) {
        if (dirs)
            walker.OnDirFound = [this](const std::string& dir) { events.push_back("dir:" + dir); };
        walker.OnFileFound = [this](const std::string& file) { events.push_back("file:" + file); };
        walker.OnEnd = [this] { events.push_back("end"); };
    }
};

// The names of a folder in the order the file system enumerates them.
std::vector<std::string> enumerationOrder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    const HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = entry.cFileName;
        // Skips the folder's entries for itself and its parent, which the recursive walk does not
        // report.
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

class RecurseDirTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp;
    // The three members build on one another, so their order of declaration must stay as it is.
    const std::string root = temp.path().string();
    const std::string slash = root + "\\";
};

} // namespace

TEST_F(RecurseDirTest, ReportsFilesDepthFirstInEnumerationOrder) {
    temp.write("a.txt", "a");
    temp.write("b.txt", "b");
    temp.write("sub\\c.txt", "c");

    std::vector<std::string> expected = {"dir:" + root};
    for (const std::string& name : enumerationOrder(slash)) {
        if (name == "sub") {
            expected.push_back("dir:" + slash + "sub");
            expected.push_back("file:" + slash + "sub\\c.txt");
        } else {
            expected.push_back("file:" + slash + name);
        }
    }
    expected.push_back("end");

    // The start folder is given with and without its closing backslash. Its own event repeats it
    // as given, while the paths below it must come out the same, with a single backslash.
    for (const std::string& directory : {root, slash}) {
        SCOPED_TRACE(directory);
        TRecurseDir walker;
        Recorder recorder;
        recorder.attach(walker);
        walker.Directory = directory;
        EXPECT_TRUE(walker.Execute());
        expected.front() = "dir:" + directory;
        EXPECT_EQ(recorder.events, expected);
    }
}

TEST_F(RecurseDirTest, MaskFiltersSubFoldersToo) {
    temp.write("a.lnk", "");
    temp.write("b.txt", "");
    // A folder whose name itself matches the mask. The walk enters it, but not "sub", which does
    // not match; so "sub\\c.lnk" is missing from every row below.
    temp.write("x.lnk\\inner.lnk", "");
    temp.write("sub\\c.lnk", "");

    struct Case {
        bool recurse;
        bool dirsAssigned;
        std::vector<std::string> expected;
    };
    // Without recursion the matching folder is reported but not entered, and without OnDirFound it
    // is not reported at all. With recursion the walk enters it and finds "inner.lnk".
    const Case cases[] = {
        {false, true, {"dir:" + root, "file:" + slash + "a.lnk", "dir:" + slash + "x.lnk"}},
        {false, false, {"file:" + slash + "a.lnk"}},
        {true, false, {"file:" + slash + "a.lnk", "file:" + slash + "x.lnk\\inner.lnk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "recurse " << c.recurse << ", OnDirFound " << c.dirsAssigned);
        TRecurseDir walker;
        Recorder recorder;
        recorder.attach(walker, c.dirsAssigned);
        walker.Directory = root;
        walker.Mask = "*.lnk";
        walker.RecurseSubDirs = c.recurse;
        EXPECT_TRUE(walker.Execute());
        // Checked before sorting, because the sort loses the order and with it the proof that the
        // end event came last.
        ASSERT_EQ(recorder.events.back(), "end");
        recorder.events.pop_back();
        std::sort(recorder.events.begin(), recorder.events.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(recorder.events, expected);
    }
}

TEST_F(RecurseDirTest, WithoutRecursionSubFoldersAndDotEntriesAreReported) {
    temp.write("sub\\c.txt", "");
    TRecurseDir walker;
    Recorder recorder;
    recorder.attach(walker);
    walker.Directory = root;
    walker.RecurseSubDirs = false;
    EXPECT_TRUE(walker.Execute());
    std::sort(recorder.events.begin(), recorder.events.end());
    // Without recursion the entries "." and ".." are reported like any sub folder, and the file
    // inside "sub" is not.
    const std::vector<std::string> expected = {"dir:" + root, "dir:" + slash + ".", "dir:" + slash + "..",
                                               "dir:" + slash + "sub", "end"};
    auto sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(recorder.events, sortedExpected);
}

TEST_F(RecurseDirTest, HiddenSystemAndReadOnlyFilesAreReported) {
    const std::string file = temp.write("guarded.dat", "x");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    TRecurseDir walker;
    Recorder recorder;
    recorder.attach(walker, false);
    walker.Directory = root;
    walker.Execute();
    // Lifts the read-only attribute again, as a read-only file could not be deleted with the temp
    // folder. It comes before the check so that it runs either way.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"file:" + file, "end"}));
}

TEST_F(RecurseDirTest, StoppedInsideOnFileFoundEndsTheWalkAfterThatFile) {
    temp.write("a.txt", "");
    temp.write("b.txt", "");
    temp.write("sub\\c.txt", "");
    TRecurseDir walker;
    Recorder recorder;
    recorder.attach(walker, false);
    // Replaces the handler that attach has just set; OnEnd still records.
    walker.OnFileFound = [&](const std::string& file) {
        recorder.events.push_back("file:" + file);
        walker.Stopped = true;
    };
    walker.Directory = root;
    EXPECT_FALSE(walker.Execute());
    // One file and the end event. Which file comes first is left open, as it depends on the file
    // system.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events.back(), "end");
    EXPECT_TRUE(walker.Stopped) << "the walker leaves clearing it to its owner";

    recorder.events.clear();
    // Stopped is still true from the first walk, so an owner must clear it before walking again.
    EXPECT_FALSE(walker.Execute()) << "a walk that starts stopped reports nothing";
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"end"}));
}

TEST_F(RecurseDirTest, OnEndMayStartTheNextWalk) {
    const std::string first = temp.write("one\\1.txt", "");
    const std::string second = temp.write("two\\2.txt", "");
    TRecurseDir walker;
    std::vector<std::string> files;
    int ends = 0;
    walker.OnFileFound = [&](const std::string& file) { files.push_back(file); };
    walker.OnEnd = [&] {
        // The inner Execute fires OnEnd too, before the outer call returns. The counter lets only
        // the first end start another walk; without it the walks would nest without end.
        if (++ends == 1) {
            walker.Directory = slash + "two";
            EXPECT_TRUE(walker.Execute());
        }
    };
    walker.Directory = slash + "one";
    EXPECT_TRUE(walker.Execute());
    EXPECT_EQ(files, (std::vector<std::string>{first, second}));
    EXPECT_EQ(ends, 2);
}

TEST_F(RecurseDirTest, MissingFolderIsSkippedAndHandlerErrorsLeaveExecute) {
    TRecurseDir walker;
    Recorder recorder;
    recorder.attach(walker);
    walker.Directory = slash + "missing";
    EXPECT_TRUE(walker.Execute());
    // The folder event comes before the folder is read, so a missing one is still reported, and
    // the walk counts as completed.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"dir:" + slash + "missing", "end"}));

    temp.write("a.txt", "");
    walker.Directory = root;
    // The exception must pass through Execute to the caller.
    walker.OnFileFound = [](const std::string&) { throw std::runtime_error("handler failed"); };
    recorder.events.clear();
    EXPECT_THROW(walker.Execute(), std::runtime_error);
    // Owners that tidy up in OnEnd must therefore also handle an exception from Execute.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"dir:" + root})) << "OnEnd does not fire";
}
