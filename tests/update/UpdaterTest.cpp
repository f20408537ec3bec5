#include "update/updater/LiveUpdateForm.h"

#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "update/HostTools.h"
#include "update/InstalledVersion.h"
#include "update/LocalHttpServer.h"
#include "update/PrivateSecurity.h"
#include "update/PublisherSignature.h"
#include "update/SecurityEntries.h"
#include "update/SwapAttacker.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

constexpr const char* markerVariable = "VARNHOLT_TEST_SETUP_MARK";

// The "setup program" of these tests is a copy of this test executable: started as the
// updater starts it (no arguments) with the variable set, it leaves its mark (which
// program it is, signed or the attacker's, and the folder it was started in) and ends
// before any test runs.
[[maybe_unused]] const bool actsAsSetupProgram = [] {
    char mark[MAX_PATH] = {};
    if (__argc != 1 || GetEnvironmentVariableA(markerVariable, mark, sizeof mark) == 0)
        return false;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    std::ofstream(mark, std::ios::binary) << (testsupport::runningProgramIsUnsigned() ? "unsigned" : "signed")
                                          << "\n" << folder;
    ExitProcess(0);
}();

std::string ownPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// The update folders below a folder.
std::vector<std::filesystem::path> updateFoldersIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("Varnholt-update-"))
            found.push_back(entry.path());
    return found;
}

// A program folder whose settings name the local site, a site published by a publisher
// of the tests' own, the temporary folder of the updater and the setup program's mark.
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
    void TearDown() override {
        SetEnvironmentVariableA(markerVariable, nullptr);
        HideAesProviderForTesting(false);
    }

    void settings(const std::string& publicKey) {
        std::string text = "[Update]\r\nServer=" + server.address() + "\r\n";
        if (!publicKey.empty())
            text += "PublicKey=" + publicKey + "\r\n";
        programFolder.write("Varnholt.ini", text);
    }
    std::string mark() const { return (scratch.path() / "setup-ran").string(); }
    std::string versionFile() const { return (programFolder.path() / "Version.dat").string(); }
    // What the setup program's mark says, once it ran (empty when it did not).
    std::string setupRan() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (readFile(mark()).find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readFile(mark());
    }

    // Runs the updater and answers its boxes; returns what they said.
    std::vector<testsupport::MessageBoxCall> update(bool askFirst, int answer = IDYES) {
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(answer);
        LiveUpdateForm form({.settingsFile = (programFolder.path() / "Varnholt.ini").string(),
                              .temporaryFolder = scratch.withSlash(),
                              .versionFile = versionFile(),
                              .pauseForTesting = pauseForTesting});
        started = form.run(askFirst);
        return answers.calls();
    }

    TempFolder programFolder;
    TempFolder served;
    TempFolder building;
    TempFolder scratch; // the updater's temporary folder
    testsupport::LocalHttpServer server{served.path()};
    std::function<void()> pauseForTesting;
    bool started = false;
};

TEST_F(UpdaterTest, RunsTheSignedSetupProgramAtOnceWithAutodownload) {
    EXPECT_TRUE(update(false).empty());
    EXPECT_TRUE(started);
    EXPECT_EQ(setupRan().substr(0, 7), "signed\n");
}

TEST_F(UpdaterTest, WithoutTheSwitchItAsksFirst) {
    const auto boxes = update(true, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_FALSE(started);
    EXPECT_TRUE(updateFoldersIn(scratch.path()).empty());
}

LiveUpdateForm* formToCancel = nullptr;

void CALLBACK pressCancel(HWND, UINT, UINT_PTR, DWORD) {
    if (formToCancel)
        formToCancel->btnCancel.click();
}

// Cancel ends the download at once, even while the server sends nothing: that of the
// setup program (silent after ten bytes), and that of the release manifest before it (a
// trickle: a silent answer announces more than a manifest may have and fails at once).
TEST_F(UpdaterTest, CancelEndsADownloadFromASilentServer) {
    using Answer = testsupport::LocalHttpServer::Answer;
    const struct {
        Answer answer;
        const char* below;
    } cases[] = {{Answer::SilentAfterTenBytes, "/liveupdate/"}, {Answer::Trickle, "/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.below);
        testsupport::LocalHttpServer hostile(served.path(), c.answer, c.below);
        programFolder.write("Varnholt.ini", "[Update]\r\nServer=" + hostile.address() + "\r\nPublicKey=" +
                                                publisher().publicKey() + "\r\n");
        const UINT_PTR timer = SetTimer(nullptr, 0, 1000, pressCancel);
        testsupport::MessageBoxAnswers answers;
        LiveUpdateForm form({.settingsFile = (programFolder.path() / "Varnholt.ini").string(),
                              .temporaryFolder = scratch.withSlash(),
                              .versionFile = versionFile(),
                              .pauseForTesting = {}});
        formToCancel = &form;
        const DWORD started = GetTickCount();
        EXPECT_FALSE(form.run(false));
        EXPECT_LT(GetTickCount() - started, 10000u);
        formToCancel = nullptr;
        KillTimer(nullptr, timer);
        EXPECT_TRUE(answers.calls().empty());
        EXPECT_TRUE(updateFoldersIn(scratch.path()).empty());
    }
}

// The attack: a process of the same user (not elevated on Vista and later, or any user
// where the temporary folder is shared) puts its own program in the place of the
// checked setup program between the check and the start, or renames the folder away
// and makes one of its own under the name. Every attempt fails, from the end of the
// download until the setup process exists, and the program that runs is the signed one.
TEST_F(UpdaterTest, NoOtherProcessCanSwapTheSetupProgramBetweenDownloadAndStart) {
    const std::string program = testsupport::writeUnsignedProgram(building.path() / "attacker.exe");
    testsupport::SwapAttacker attacker(scratch.path(), program);
    int pauses = 0;
    std::vector<std::string> succeeded;
    pauseForTesting = [&] {
        if (++pauses < 3) {
            EXPECT_TRUE(attacker.waitForRounds(50)) << "the attacker never saw the setup program";
            return;
        }
        succeeded = attacker.stop(); // the process exists: its program cannot change any more
    };
    EXPECT_TRUE(update(false).empty());
    if (pauses < 3)
        succeeded = attacker.stop();
    EXPECT_TRUE(started);
    EXPECT_EQ(pauses, 3);
    std::string attempts;
    for (const auto& line : succeeded)
        attempts += line + "\n";
    EXPECT_EQ(attempts, "");
    const std::string ran = setupRan();
    ASSERT_EQ(ran.substr(0, 7), "signed\n");
    // Started in its own fresh folder, where nothing but itself lies.
    const std::filesystem::path folder = ran.substr(7);
    EXPECT_EQ(folder.parent_path(), scratch.path());
    EXPECT_TRUE(folder.filename().string().starts_with("Varnholt-update-")) << folder;
}

TEST_F(UpdaterTest, EachDownloadGetsAFreshFolderHoldingTheSetupProgramAlone) {
    std::vector<std::filesystem::path> earlier;
    std::vector<std::filesystem::path> made;
    pauseForTesting = [&] {
        made.clear();
        for (const auto& folder : updateFoldersIn(scratch.path()))
            if (std::find(earlier.begin(), earlier.end(), folder) == earlier.end())
                made.push_back(folder);
        ASSERT_EQ(made.size(), 1u);
        std::vector<std::filesystem::path> inside;
        for (const auto& entry : std::filesystem::directory_iterator(made[0]))
            inside.push_back(entry.path().filename());
        EXPECT_EQ(inside, std::vector<std::filesystem::path>{"Varnholt-setup.exe"});
        const std::string name = made[0].filename().string();
        EXPECT_EQ(name.size(), std::string("Varnholt-update-").size() + 16) << name;
    };
    update(false);
    EXPECT_TRUE(started);
    ASSERT_EQ(made.size(), 1u);
    // The folder the first setup program may still run from is not used again.
    earlier = updateFoldersIn(scratch.path());
    update(false);
    EXPECT_TRUE(started);
    EXPECT_EQ(made.size(), 1u);
}

// Wine keeps no security descriptor given when a folder is made (it reports one of its
// own), so the one the update folder is made with is read here.
TEST(UpdateFolderSecurity, OnlyTheOwnerAndTheAdministratorsMayOpenTheFolderAndNothingIsInherited) {
    PrivateSecurity security;
    ASSERT_TRUE(security.valid());
    ASSERT_NE(security.attributes(), nullptr);
    const auto entries = testsupport::securityEntriesOf(security.attributes()->lpSecurityDescriptor);
    ASSERT_TRUE(entries.hasDacl);
    EXPECT_FALSE(entries.inherits);
    EXPECT_FALSE(entries.otherEntries);
    EXPECT_EQ(entries.allowed, (std::set<std::string>{testsupport::administratorsSid, testsupport::defaultOwnerSid()}));
}

TEST_F(UpdaterTest, ALaterStartRemovesOnlyTheFoldersEarlierUpdatesLeft) {
    const struct {
        const char* folder;
        const char* file;
        bool removed;
    } cases[] = {
        {"Varnholt-update-0123456789ABCDEF", "Varnholt-setup.exe", true},
        {"Varnholt-update-0123456789abcdef", nullptr, true},
        {"Varnholt-update-0123456789ABCDEF0", "Varnholt-setup.exe", false}, // not our name
        {"Varnholt-update-mine", "Varnholt-setup.exe", false},
        {"Varnholt-update-FEDCBA9876543210", "other.txt", false}, // holds a file not ours
    };
    for (const auto& c : cases)
        std::filesystem::create_directory(scratch.path() / c.folder);
    for (const auto& c : cases)
        if (c.file)
            scratch.write(std::string(c.folder) + "/" + c.file, "x");
    update(true, IDNO);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(scratch.path() / c.folder), !c.removed) << c.folder;
}

TEST_F(UpdaterTest, RefusesATamperedOrUnverifiableSetupProgramAndDeletesIt) {
    const auto remove = [&](const char* file) { std::filesystem::remove(served.path() / "liveupdate" / file); };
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
         [&] {
             remove("Varnholt-setup.exe.sig");
             remove("Varnholt-setup.exe.sig256");
         },
         "does not carry the publisher's signature"},
        // SHA-1 alone where the system checks SHA-256: the weaker signature is refused.
        {"a SHA-1 signature only", [&] { remove("Varnholt-setup.exe.sig256"); },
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
             for (const char* name : {"Varnholt-setup.exe", "Varnholt-setup.exe.sig", "Varnholt-setup.exe.sig256"})
                 served.write(std::string("liveupdate/") + name, readFile(old.path() / "liveupdate" / name));
         },
         "not the one the update server's signed release manifest names"},
        {"no manifest on the server", [&] { std::filesystem::remove(served.path() / "release.txt"); },
         "could not be reached"},
        {"no setup program on the server", [&] { remove("Varnholt-setup.exe"); }, "could not be downloaded"},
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
        EXPECT_TRUE(updateFoldersIn(scratch.path()).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(mark()));
}

// Windows 95 to XP SP2: a provider without SHA-256 checks the SHA-1 signature.
TEST_F(UpdaterTest, WithoutTheAesProviderTheSha1SignatureDecides) {
    HideAesProviderForTesting(true);
    std::filesystem::remove(served.path() / "release.txt.sig256");
    std::filesystem::remove(served.path() / "liveupdate" / "Varnholt-setup.exe.sig256");
    EXPECT_TRUE(update(false).empty());
    EXPECT_TRUE(started);
    EXPECT_EQ(setupRan().substr(0, 7), "signed\n");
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
        EXPECT_TRUE(updateFoldersIn(scratch.path()).empty());
        EXPECT_EQ(readFile(programFolder.path() / "Version.dat"), installed);
    }
    programFolder.write("Version.dat", "402\r\n7\r\n");
    EXPECT_TRUE(update(false).empty());
    EXPECT_EQ(setupRan().substr(0, 7), "signed\n");
}

} // namespace
