#include "update/updater/LiveUpdateForm.h"

#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "update/HostTools.h"
#include "update/InstalledVersion.h"
#include "update/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

constexpr const char* markerVariable = "VARNHOLT_TEST_SETUP_MARK";

// The "setup program" of these tests is a copy of this test executable: started with
// the variable set, it leaves its mark and ends before any test runs.
[[maybe_unused]] const bool actsAsSetupProgram = [] {
    char mark[MAX_PATH] = {};
    if (GetEnvironmentVariableA(markerVariable, mark, sizeof mark) == 0)
        return false;
    HANDLE file = CreateFileA(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    ExitProcess(0);
}();

std::string ownPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// A program folder whose settings name the local site, a site published by a publisher
// of the tests' own, and the setup program's mark.
class UpdaterTest : public ::testing::Test {
protected:
    static const testsupport::TestPublisher& publisher() {
        static const testsupport::TestPublisher thePublisher;
        return thePublisher;
    }
    static const testsupport::TestPublisher& someoneElse() {
        static const testsupport::TestPublisher other;
        return other;
    }
    void SetUp() override {
        SetEnvironmentVariableA(markerVariable, mark().c_str());
        settings(publisher().publicKey());
        publisher().publish(served.path(), building.write("Varnholt.db", "database"), ownPath());
    }
    void TearDown() override { SetEnvironmentVariableA(markerVariable, nullptr); }

    void settings(const std::string& publicKey) {
        std::string text = "[Update]\r\nServer=" + server.address() + "\r\n";
        if (!publicKey.empty())
            text += "PublicKey=" + publicKey + "\r\n";
        programFolder.write("Varnholt.ini", text);
    }
    std::string mark() const { return (scratch.path() / "setup-ran").string(); }
    std::string download() const { return (scratch.path() / "Varnholt-setup.exe").string(); }
    bool setupRan() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(mark()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::filesystem::exists(mark());
    }

    // Runs the updater and answers its boxes; returns what they said.
    std::vector<testsupport::MessageBoxCall> update(bool askFirst, int answer = IDYES) {
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(answer);
        LiveUpdateForm form({.settingsFile = (programFolder.path() / "Varnholt.ini").string(),
                              .downloadPath = download(),
                              .versionFile = (programFolder.path() / "Version.dat").string()});
        started = form.run(askFirst);
        return answers.calls();
    }

    TempFolder programFolder;
    TempFolder served;
    TempFolder building;
    TempFolder scratch;
    testsupport::LocalHttpServer server{served.path()};
    bool started = false;
};

TEST_F(UpdaterTest, RunsTheSignedSetupProgramAtOnceWithAutodownload) {
    EXPECT_TRUE(update(false).empty());
    EXPECT_TRUE(started);
    EXPECT_TRUE(setupRan());
}

TEST_F(UpdaterTest, WithoutTheSwitchItAsksFirst) {
    const auto boxes = update(true, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_FALSE(started);
    EXPECT_FALSE(std::filesystem::exists(download()));
}

TEST_F(UpdaterTest, RefusesATamperedOrUnverifiableSetupProgramAndDeletesIt) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* says;
    } cases[] = {
        {"changed after signing",
         [&] {
             std::string bytes = readFile(served.path() / "liveupdate" / "Varnholt-setup.exe");
             bytes[bytes.size() / 2] ^= 0x01;
             served.write("liveupdate/Varnholt-setup.exe", bytes);
         },
         "does not carry the publisher's signature"},
        {"no signature",
         [&] { std::filesystem::remove(served.path() / "liveupdate" / "Varnholt-setup.exe.sig"); },
         "does not carry the publisher's signature"},
        {"no publisher key in the settings", [&] { settings(""); }, "no publisher key"},
        {"the site signed with another key",
         [&] { someoneElse().publish(served.path(), building.write("Varnholt.db", "database"), ownPath()); },
         "release manifest does not carry the publisher's signature"},
        {"the release raised in the manifest after signing",
         [&] {
             std::string text = readFile(served.path() / "release.txt");
             text.replace(text.find("Release=403"), 11, "Release=999");
             served.write("release.txt", text);
         },
         "release manifest does not carry the publisher's signature"},
        // Mix and match: an older setup program the publisher signed, served under the
        // current signed manifest.
        {"an older release's signed setup program under the current manifest",
         [&] {
             TempFolder old;
             publisher().publish(old.path(), building.write("Varnholt.db", "database"),
                                 building.write("old-setup.exe", "MZ an older setup program"), 402);
             for (const char* name : {"Varnholt-setup.exe", "Varnholt-setup.exe.sig"})
                 served.write(std::string("liveupdate/") + name, readFile(old.path() / "liveupdate" / name));
         },
         "not the one the update server's signed release manifest names"},
        {"no manifest on the server", [&] { std::filesystem::remove(served.path() / "release.txt"); },
         "could not be reached"},
        {"no setup program on the server",
         [&] { std::filesystem::remove(served.path() / "liveupdate" / "Varnholt-setup.exe"); },
         "could not be downloaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil();
        const auto boxes = update(false);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.says), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_FALSE(started);
        EXPECT_FALSE(std::filesystem::exists(download()));
    }
    EXPECT_FALSE(std::filesystem::exists(mark()));
}

// Replay and downgrade: the setup program of the installed release, or of an older one,
// correctly signed and listed in its own signed manifest, is never run again.
TEST_F(UpdaterTest, ASetupProgramOfNoHigherReleaseIsNeverRun) {
    for (const char* installed : {"403\r\n", "404\r\n7\r\n"}) {
        SCOPED_TRACE(installed);
        programFolder.write("Version.dat", installed);
        const auto boxes = update(false);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("no newer version of Varnholt than the one installed (release " +
                                     std::to_string(versionNumberOf(installed)) + ")"),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_FALSE(started);
        EXPECT_FALSE(std::filesystem::exists(download()));
        EXPECT_EQ(readFile(programFolder.path() / "Version.dat"), installed);
    }
    programFolder.write("Version.dat", "402\r\n7\r\n");
    EXPECT_TRUE(update(false).empty());
    EXPECT_TRUE(setupRan());
}

} // namespace
