#include "app/startup/Startup.h"

#include "components/ActiveMonitorNames.h"
#include "components/ProgramFolder.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"
#include "ui/MessageBox.h"
#include "update/HostTools.h"
#include "update/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

struct AskedBox {
    std::string text;
    std::string caption;
    UINT flags;
};

// A program folder of its own, every message box recorded and answered.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(folder.withSlash());
        previous = ui::setMessageBoxResponder([this](const std::string& text, const std::string& caption, UINT flags) {
            asked.push_back({text, caption, flags});
            return answer;
        });
    }
    void TearDown() override { ui::setMessageBoxResponder(previous); }

    void useServer(const std::string& address, const std::string& publicKey = {}) {
        folder.write("Varnholt.ini", "[Update]\r\nServer=" + address + "\r\n" +
                                         (publicKey.empty() ? "" : "PublicKey=" + publicKey + "\r\n"));
    }
    bool exists(const char* name) const { return std::filesystem::exists(folder.path() / name); }

    TempFolder folder;
    std::vector<AskedBox> asked;
    int answer = IDNO;
    ui::MessageBoxResponder previous;
};

// A window of the main window's class, as a running instance has.
class RunningInstance {
public:
    RunningInstance() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TKestrumMainForm";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "TKestrumMainForm", "KestrumMainForm", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~RunningInstance() {
        DestroyWindow(window_);
        UnregisterClassA("TKestrumMainForm", GetModuleHandleA(nullptr));
    }
    HWND window() const { return window_; }

private:
    HWND window_;
};

// The running window comes back itself (also from the tray) when asked; the program
// itself shows that in ProgramStart.ASecondStartBringsTheWindowBackFromTheTray.
TEST_F(StartupTest, AnotherRunningInstanceIsAskedToComeBackAndNothingElseHappens) {
    RunningInstance running;
    EXPECT_EQ(RunStartupChecks(), StartupDecision::Exit);
    MSG request;
    EXPECT_TRUE(PeekMessageA(&request, running.window(), RegisterWindowMessageA(restoreWindowMessageName),
                             RegisterWindowMessageA(restoreWindowMessageName), PM_REMOVE));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(exists("Version.dat"));
    EXPECT_FALSE(exists("Varnholt.ini"));
}

TEST_F(StartupTest, NonAdministratorsAreRefusedOnXpOnly) {
    RunningInstance running; // ends the sequence right after the test when it passes
    const StartupSeams notInGroup{[] { return false; }};
    const StartupDecision decision = RunStartupChecks(notInGroup);
    EXPECT_EQ(decision, StartupDecision::Exit);
    if (OsVersionCode() >= 5) {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "You must be logged in as a system administrator to run this program!");
        EXPECT_EQ(asked[0].caption, "Warning");
        EXPECT_EQ(asked[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    } else {
        EXPECT_TRUE(asked.empty()); // the 95 family lets everybody through
    }
    EXPECT_FALSE(exists("Varnholt.ini"));
}

TEST_F(StartupTest, TheSystemsOwnTokenCountsAsAdministrator) {
    EXPECT_TRUE(TokenListsAdministrators());
    EXPECT_TRUE(IsAdministrator());
}

TEST_F(StartupTest, FirstRunHappensOnceEvenWithTheServerDown) {
    useServer(testsupport::refusingAddress());
    const auto started = GetTickCount();
    EXPECT_EQ(RunStartupChecks(), StartupDecision::CreateMainWindow);
    EXPECT_LT(GetTickCount() - started, 5000u);
    EXPECT_EQ(readFile(folder.path() / "Version.dat"), "402\r\n");
    EXPECT_FALSE(IniFile(ProgramFolder() + "Varnholt.ini").readBool("General", "FirstRun", true));
    EXPECT_TRUE(asked.empty());

    std::filesystem::remove(folder.path() / "Version.dat");
    PerformFirstRunActions();
    EXPECT_FALSE(exists("Version.dat"));
}

TEST_F(StartupTest, TheFirstRunKeepsTheDatabaseSerialTheSetupProgramWrote) {
    useServer(testsupport::refusingAddress());
    folder.write("Version.dat", "402\r\n2027010301\r\n");
    PerformFirstRunActions();
    EXPECT_EQ(readFile(folder.path() / "Version.dat"), "402\r\n2027010301\r\n");
}

TEST_F(StartupTest, TheUpdateQuestionComesOnlyForAHigherWholeNumber) {
    struct Case {
        const char* installed; // nullptr: no "Version.dat"
        const char* available;
        bool asked;
    };
    const Case cases[] = {
        {"402\r\n", "403\r\n", true},  {"402\r\n", "402\r\n", false}, {"402\r\n", "401", false},
        {"4.03\r\n", "1\r\n", true},   {"402\r\n", "4.03\r\n", false}, {nullptr, "1", true},
        {nullptr, "", false},
    };
    TempFolder served;
    testsupport::LocalHttpServer server(served.path());
    useServer(server.address());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed ? c.installed : "(none)") + " / " + c.available);
        served.write("version.txt", c.available);
        std::filesystem::remove(folder.path() / "Version.dat");
        if (c.installed)
            folder.write("Version.dat", c.installed);
        asked.clear();
        EXPECT_FALSE(OfferNewerVersion()); // answered No
        EXPECT_FALSE(exists("Version2.dat"));
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].text,
                      "A new, updated version is available! Would you like to download it and install it now?");
            EXPECT_EQ(asked[0].caption, "Download Updated Version");
            EXPECT_EQ(asked[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        }
    }
}

// A "version.txt" without end would fill the program folder before the main window
// exists: a few bytes are all it may have.
TEST_F(StartupTest, AnEndlessOrOverlongVersionFileIsNoOfferAndLeavesNothing) {
    using Answer = testsupport::LocalHttpServer::Answer;
    folder.write("Version.dat", "402\r\n");
    for (const Answer answer : {Answer::EndlessBody, Answer::OverlongBody}) {
        TempFolder served;
        testsupport::LocalHttpServer server(served.path(), answer);
        useServer(server.address());
        const auto started = GetTickCount();
        EXPECT_FALSE(OfferNewerVersion());
        EXPECT_LT(GetTickCount() - started, 5000u);
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(exists("Version2.dat"));
    }
}

// The setup program that "LiveUpdate.exe" started kept its folder while it ran; the
// next start removes it.
TEST_F(StartupTest, TheFolderAnEarlierUpdateRanFromIsRemovedAtTheStart) {
    useServer(testsupport::refusingAddress());
    TempFolder temporary;
    temporary.write("Varnholt-update-00112233AABBCCDD/Varnholt-setup.exe", "setup");
    char saved[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", saved, MAX_PATH);
    SetEnvironmentVariableA("TMP", temporary.withSlash().c_str());
    EXPECT_EQ(RunStartupChecks(), StartupDecision::CreateMainWindow);
    SetEnvironmentVariableA("TMP", *saved ? saved : nullptr);
    EXPECT_FALSE(std::filesystem::exists(temporary.path() / "Varnholt-update-00112233AABBCCDD"));
}

TEST_F(StartupTest, AcceptingTheUpdateWithoutTheUpdaterTellsTheUserAndStarts) {
    TempFolder served;
    served.write("version.txt", "999\r\n");
    testsupport::LocalHttpServer server(served.path());
    useServer(server.address());
    folder.write("Version.dat", "402\r\n");
    answer = IDYES;
    EXPECT_EQ(RunStartupChecks(), StartupDecision::CreateMainWindow);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].text.find("\"LiveUpdate.exe\" could not be started"), std::string::npos);
    EXPECT_EQ(asked[1].caption, "Warning");
}

TEST_F(StartupTest, NoVersionFileFromTheServerMeansNoQuestion) {
    TempFolder served; // serves no "version.txt": 404
    testsupport::LocalHttpServer server(served.path());
    useServer(server.address());
    folder.write("Version2.dat", "999\r\n"); // a stale copy must not count
    EXPECT_EQ(RunStartupChecks(), StartupDecision::CreateMainWindow);
    EXPECT_TRUE(asked.empty());
}

// With the publisher's key the offer comes from the signed manifest alone: a network
// attacker can neither raise it at every start (a forged or replayed "version.txt", a
// manifest changed or signed by another key) nor does an unsigned answer count.
TEST_F(StartupTest, WithAPublisherKeyOnlyASignedManifestWithAHigherReleaseOffers) {
    static const testsupport::TestPublisher publisher, someoneElse;
    TempFolder served, building;
    testsupport::LocalHttpServer server(served.path());
    useServer(server.address(), publisher.publicKey());
    folder.write("Version.dat", "402\r\n");
    const std::string database = building.write("Varnholt.db", "database");
    const auto publish = [&](const testsupport::TestPublisher& by, int release) {
        by.publish(served.path(), database, {}, release);
    };
    const struct {
        const char* what;
        std::function<void()> site;
        bool asked;
    } cases[] = {
        {"a signed manifest of a higher release", [&] { publish(publisher, 403); }, true},
        {"a signed manifest of the installed release", [&] { publish(publisher, 402); }, false},
        {"a signed manifest of an older release", [&] { publish(publisher, 401); }, false},
        {"a higher version.txt beside a signed manifest of the installed release",
         [&] {
             publish(publisher, 402);
             served.write("version.txt", "999\r\n");
         },
         false},
        {"a manifest of a higher release signed with another key", [&] { publish(someoneElse, 999); }, false},
        {"the release raised in the manifest after signing",
         [&] {
             publish(publisher, 402);
             std::string text = readFile(served.path() / "release.txt");
             text.replace(text.find("Release=402"), 11, "Release=999");
             served.write("release.txt", text);
         },
         false},
        {"no manifest, a higher version.txt",
         [&] {
             publish(publisher, 999);
             std::filesystem::remove(served.path() / "release.txt");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.site();
        asked.clear();
        EXPECT_FALSE(OfferNewerVersion()); // answered No
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u);
        EXPECT_FALSE(exists("Version2.dat"));
    }
}

} // namespace
