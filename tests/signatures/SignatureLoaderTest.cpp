/*
 * Runs the signature loader against a real form with its pages and splash window, and reads the
 * outcome from labels, progress bars and filled arrays. The fixture points the program folder at a
 * temporary one, so a test first writes the database, pattern or settings files there and then
 * calls the loader. It also records each time the main window is disabled or enabled, and gives
 * the work files a folder of their own so that leftovers show.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

#include "components/ProgramFolder.h"
#include "components/WinHandle.h"
#include "look/SplashForm.h"
#include "settings/IniFile.h"
#include "signatures/DatabaseCipher.h"
#include "signatures/SignatureLoader.h"
#include "signatures/ZlibStream.h"
#include "support/TempFolder.h"
#include "ui/Form.h"
#include "ui/Panel.h"

namespace {

namespace fs = std::filesystem;

// Reads a shipped file from the folder named by VARNHOLT_DIST; without that variable the name is
// taken relative to the current directory.
std::string bundled(const char* name) {
    const char* dist = std::getenv("VARNHOLT_DIST");
    return testsupport::readFile(fs::path(dist ? dist : "") / name);
}

// TMP and TEMP name a folder of the test's own while it runs, so that it sees every
// work file of the load.
class OwnTemporaryFolder {
public:
    // The folder member is created before this body runs, so it is made while the variables still
    // have their old values.
    OwnTemporaryFolder() {
        for (auto& [name, saved] : saved_) {
            saved.resize(MAX_PATH);
            // The call returns the length without the terminator, or 0 for a variable that is not
            // set, so the string ends up exact or empty.
            saved.resize(GetEnvironmentVariableA(name, saved.data(), MAX_PATH));
            SetEnvironmentVariableA(name, folder_.withSlash().c_str());
        }
    }
    ~OwnTemporaryFolder() {
        // An empty saved value removes the variable again. This happens before folder_ is
        // destroyed, so the variables do not go on naming a deleted folder.
        for (const auto& [name, saved] : saved_)
            SetEnvironmentVariableA(name, saved.empty() ? nullptr : saved.c_str());
    }
    bool empty() const { return fs::is_empty(folder_.path()); }

private:
    testsupport::TempFolder folder_;
    std::pair<const char*, std::string> saved_[2] = {{"TMP", {}}, {"TEMP", {}}};
};

// The main window's part in the load: two white pages, the splash window, and a record
// of the main window being disabled and enabled.
class LoaderFixture : public testing::Test {
protected:
    LoaderFixture()
        : form({.className = "SignatureLoaderTestForm", .caption = "Signature loader test", .clientWidth = 600,
                .clientHeight = 501}),
          page0(form, "page0", {0, 0, 600, 501}, RGB(255, 255, 255)),
          page5(form, "page5", {0, 0, 600, 501}, RGB(255, 255, 255)),
          details(page5),
          status(page0),
          loader(details, status, &splash, [this](bool enabled) { enabledCalls.push_back(enabled); }) {
        // Has to come before any load, as the tests place the loader's input files in this folder.
        SetProgramFolder(folder.withSlash());
    }

    void enableVirusScanner(bool on) {
        IniFile ini(ProgramFolder() + "Varnholt.ini");
        ini.writeBool("Settings", "EnableVirusScanner", on);
    }

    // The patterns go first because their count is an argument of the database load.
    void loadAll() {
        loader.buildVirusPatterns(patterns);
        loader.loadDatabase(arrays, patterns.VirusNames.size());
    }

    bool temporaryLeft() const { return fs::exists(folder.path() / "Varnholt.tmp2"); }

    // The order of the members matters: this folder is made before TMP and TEMP are redirected,
    // and the loader comes after the pages, labels and call record it refers to, so it is
    // destroyed before them.
    testsupport::TempFolder folder;
    OwnTemporaryFolder temporaryFolder;
    ui::Form form;
    ui::Panel page0;
    ui::Panel page5;
    TSplashForm splash;
    DatabaseDetailsPage details;
    DatabaseStatus status;
    std::vector<bool> enabledCalls;
    SignatureLoader loader;
    SignatureArrays arrays;
    VirusPatterns patterns;
};

struct BrokenDatabase {
    const char* name;
    std::string content; // nothing: no file at all
    bool present;
    bool lockedAway;     // another program holds the file without sharing it
    const char* status;
};

class BrokenDatabases : public LoaderFixture, public testing::WithParamInterface<BrokenDatabase> {};

TEST_P(BrokenDatabases, LeaveEmptyArraysAndSayWhy) {
    const BrokenDatabase& c = GetParam();
    // Declared outside the block so that the file stays locked until the load below is over.
    UniqueHandle lock;
    if (c.present) {
        const std::string path = folder.write("Varnholt.db", c.content);
        if (c.lockedAway)
            lock.reset(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    }
    // Passing no virus patterns keeps them out of the total, which must read 0.
    loader.loadDatabase(arrays, 0);
    EXPECT_EQ(status.lblRefStatus.text(), c.status);
    EXPECT_TRUE(arrays.SpywareFiles.empty());
    EXPECT_TRUE(arrays.SpywareDescriptions.empty());
    EXPECT_EQ(details.lblTotal.text(), "0");
    EXPECT_EQ(details.lblFS.text(), "0");
    // This label reads as finished even after a failed load; the failure shows in lblRefStatus.
    EXPECT_EQ(details.lblStatus2.text(), "Database has been loaded and initialized sucessfully.");
    // Disabled at most once, and always enabled again.
    EXPECT_TRUE(enabledCalls.empty() || enabledCalls == (std::vector<bool>{false, true}));
    EXPECT_TRUE(temporaryFolder.empty());
}

// A minimal valid database with a single file entry. The cases below spoil it in one way each: cut
// to ten bytes, encoded with other keys, or left whole but locked.
const std::string someText = "[Files]\r\nT,i,a.exe,\r\n";

INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenDatabases,
    testing::Values(
        BrokenDatabase{"Missing", "", false, false, "Program database NOT loaded. File does not exist."},
        BrokenDatabase{"Damaged", "\x12\x34 this is no database at all", true, false,
                       "Program database NOT loaded. Incorrect database format."},
        BrokenDatabase{"Truncated", DatabaseCipher(DefaultDatabaseKeys).encode(deflateBuffer(someText)).substr(0, 10),
                       true, false, "Program database NOT loaded. Incorrect database format."},
        BrokenDatabase{"WrongKeys", DatabaseCipher({1, 2, 3}).encode(deflateBuffer(someText)), true, false,
                       "Program database NOT loaded. Incorrect database format."},
        BrokenDatabase{"Unreadable", DatabaseCipher(DefaultDatabaseKeys).encode(deflateBuffer(someText)), true, true,
                       "Program database NOT loaded. File cannot be read."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderFixture, BundledDatabaseShowsItsCounts) {
    folder.write("Varnholt.db", bundled("Varnholt.db"));
    folder.write("Varnholt.db2", bundled("Varnholt.db2"));
    enableVirusScanner(true);
    loadAll();
    EXPECT_EQ(status.lblRefStatus.text(), "Database has been loaded and initialized successfully.");
    // The total is the sum of the first eleven counts: 5 + 2 + 2 + 7 + 4 + 5 + 5 + 2 + 2 + 1 + 3 =
    // 38. The 8 known MD5s are not part of it.
    const std::pair<const ui::Label*, const char*> expected[] = {
        {&details.lblKVS, "5"},  {&details.lblKVCS, "2"},        {&details.lblKMAX, "2"}, {&details.lblFS, "7"},
        {&details.lblKF, "4"},   {&details.lblRK, "5"},          {&details.lblRV, "5"},   {&details.lblW, "2"},
        {&details.lblKCN, "2"},  {&details.lblKCS, "1"},         {&details.lblKMP, "3"},  {&details.lblKnownMD5s, "8"},
        {&details.lblTotal, "38"},
    };
    for (const auto& [label, text] : expected)
        EXPECT_EQ(label->text(), text) << label->name();
    EXPECT_EQ(patterns.VirusNames.front(), "Varnholt.Demo.Pattern.Plain");
    EXPECT_FALSE(temporaryLeft());
    EXPECT_TRUE(temporaryFolder.empty());
    // One disable and enable pair for the patterns and one for the database.
    EXPECT_EQ(enabledCalls, (std::vector<bool>{false, true, false, true}));
    // The database bar ends full (the whole stored file inflated); the pattern bar shows
    // (last line index * 100 div line count) + 1 of five lines.
    EXPECT_EQ(splash.ProgressBar.position(), 100);
    // The last of five lines has index 4, so 4 * 100 div 5 + 1 = 81.
    EXPECT_EQ(splash.ProgressBar2.position(), 81);
    EXPECT_EQ(splash.lblStatus.text(), "Finishing up virus database...");
}

TEST_F(LoaderFixture, DatabaseKeysComeFromTheSettings) {
    // The file can be decoded only with these keys. If the settings were ignored, the load would
    // end as in the WrongKeys case, with empty arrays.
    const DatabaseKeys own{0x1234, 0x0F0F, 0x7777};
    folder.write("Varnholt.db", DatabaseCipher(own).encode(deflateBuffer(someText)));
    {
        IniFile ini(ProgramFolder() + "Varnholt.ini");
        ini.writeInteger("Database", "StartKey", own.StartKey);
        ini.writeInteger("Database", "MultKey", own.MultKey);
        ini.writeInteger("Database", "AddKey", own.AddKey);
    }
    loader.loadDatabase(arrays, 0);
    EXPECT_EQ(arrays.SpywareFiles.size(), 1u);
    EXPECT_EQ(details.lblFS.text(), "1");
}

TEST_F(LoaderFixture, VirusScannerOffBuildsNothing) {
    // The pattern file is present, so the empty result comes from the setting and not from a
    // missing file.
    folder.write("Varnholt.db2", bundled("Varnholt.db2"));
    enableVirusScanner(false);
    loader.buildVirusPatterns(patterns);
    // The bar is filled although nothing was built, and the main window is never disabled.
    EXPECT_EQ(splash.ProgressBar2.position(), 100);
    EXPECT_EQ(details.lblKVS.text(), "0");
    EXPECT_TRUE(patterns.VirusNames.empty());
    EXPECT_TRUE(patterns.VirusPatternMatcher.empty());
    EXPECT_TRUE(enabledCalls.empty());
}

TEST_F(LoaderFixture, DamagedPatternFileLeavesTheProgramRunning) {
    folder.write("Varnholt.db2", "not a zlib stream");
    enableVirusScanner(true);
    loader.buildVirusPatterns(patterns);
    EXPECT_EQ(status.lblVirusStatus.text(), "Virus pattern database NOT loaded. Incorrect database format.");
    EXPECT_TRUE(status.lblVirusStatus.visible());
    EXPECT_TRUE(patterns.VirusNames.empty());
    EXPECT_EQ(details.lblKVS.text(), "0");
    EXPECT_FALSE(temporaryLeft());
    // The window is enabled again after the failure too; otherwise the program would stay
    // unusable.
    EXPECT_EQ(enabledCalls, (std::vector<bool>{false, true}));
}

TEST_F(LoaderFixture, MissingPatternFileIsNoFailure) {
    enableVirusScanner(true);
    loader.buildVirusPatterns(patterns);
    // Unlike a damaged file, a missing one shows no message; only the count of 0 tells.
    EXPECT_FALSE(status.lblVirusStatus.visible());
    EXPECT_EQ(details.lblKVS.text(), "0");
}

} // namespace
