#include "update/LiveUpdatePage.h"

#include "components/ProgramFolder.h"
#include "signatures/ZlibStream.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "update/DatabaseDownloadCheck.h"
#include "update/HostTools.h"
#include "update/LocalHttpServer.h"
#include "update/PublisherSignature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::windowText;

std::string encodedDatabase(const std::string& threat) {
    return DatabaseCipher(DefaultDatabaseKeys)
        .encode(deflateBuffer("[Files]\r\n" + threat + ",Demonstration file,demo.exe,\r\n"));
}

// A zlib stream that inflates to more than three gigabytes of zeros, more than a
// 32-bit process can hold: one fixed-code block of a zero literal followed by matches
// of 258 bytes at distance 1 (13 bits each), written directly.
std::string oversizedZlibStream() {
    std::string out = "\x78\x01";
    std::uint64_t bits = 0;
    int used = 0;
    const auto put = [&](std::uint32_t value, int count) {  // value holds the bits in stream order
        bits |= static_cast<std::uint64_t>(value) << used;
        used += count;
        while (used >= 8) {
            out += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    // Huffman codes go most significant bit first.
    const auto code = [&](std::uint32_t value, int count) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i)
            reversed |= ((value >> i) & 1u) << (count - 1 - i);
        put(reversed, count);
    };
    put(1, 1);           // last block
    put(1, 2);           // fixed codes
    code(0x30, 8);       // the literal 0
    const std::uint64_t matches = (3ull << 30) / 258 + 1;
    for (std::uint64_t i = 0; i < matches; ++i) {
        code(0xC5, 8);   // length 258
        code(0, 5);      // distance 1
    }
    code(0, 7);          // end of block
    if (used > 0)
        put(0, 8 - used);
    const std::uint64_t length = 1 + matches * 258;
    const std::uint32_t adler = static_cast<std::uint32_t>(length % 65521) << 16 | 1u;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((adler >> shift) & 0xFF);
    return out;
}

class UpdateTestForm : public ui::Form {
public:
    UpdateTestForm()
        : Form({.className = "VarnholtUpdateTestForm", .caption = "Update test", .clientWidth = 600,
                .clientHeight = 501}) {}
    ui::Panel page{*this, "Update", {0, 0, 600, 501}, RGB(255, 255, 255)};
};

// The page on a window of its own, the program folder a temporary one, the update
// server a local one serving `served`.
class LiveUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(programFolder.withSlash());
        makePage(server.address());
    }
    void TearDown() override { HideAesProviderForTesting(false); }
    void makePage(const std::string& address) {
        page.reset();
        page.emplace(form.page, LiveUpdatePage::Sources{
                                    .serverAddress = [address] { return address; },
                                    .isSignatureDatabase = [](std::string fileBytes) {
                                        return isSignatureDatabase(std::move(fileBytes), DefaultDatabaseKeys);
                                    },
                                    .publisherKey = [this] { return publisherKey; }});
    }
    void offer(const std::string& content) { served.write("liveupdate/update.dat", content); }
    void install(const std::string& content) { programFolder.write("Varnholt.db", content); }
    std::string installed() const { return readFile(programFolder.path() / "Varnholt.db"); }
    bool downloadLeftBehind() const { return std::filesystem::exists(programFolder.path() / "Varnholt.dbb"); }
    std::string status() const { return windowText(page->lblUpdateStatus.hwnd()); }

    // Presses the button and answers the one box that may follow; returns its text.
    std::optional<testsupport::MessageBoxCall> update() {
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(IDOK);
        page->btnStartUpdate.click();
        EXPECT_LE(answers.calls().size(), 1u);
        EXPECT_TRUE(page->btnStartUpdate.enabled());
        if (answers.calls().empty())
            return std::nullopt;
        return answers.calls()[0];
    }

    std::string publisherKey; // none: the format check alone decides
    TempFolder programFolder;
    TempFolder served;
    testsupport::LocalHttpServer server{served.path()};
    UpdateTestForm form;
    std::optional<LiveUpdatePage> page;
};

TEST_F(LiveUpdateTest, ADownloadOfTheSameSizeIsNoUpdate) {
    install(encodedDatabase("Old.Threat"));
    offer(encodedDatabase("New.Threat")); // other content, same size
    const auto box = update();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "There is no update currently available.");
    EXPECT_EQ(box->caption, "No Update");
    EXPECT_EQ(box->flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(status(), "Waiting for user action.");
    EXPECT_FALSE(downloadLeftBehind());
    EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
}

TEST_F(LiveUpdateTest, ANewValidDatabaseReplacesTheInstalledOne) {
    for (const bool haveInstalled : {true, false}) {
        SCOPED_TRACE(haveInstalled ? "installed database" : "no database yet");
        std::filesystem::remove(programFolder.path() / "Varnholt.db");
        if (haveInstalled)
            install(encodedDatabase("Old.Threat"));
        offer(encodedDatabase("A.Much.Longer.Threat.Name"));
        EXPECT_FALSE(update());
        EXPECT_EQ(installed(), encodedDatabase("A.Much.Longer.Threat.Name"));
        EXPECT_FALSE(downloadLeftBehind());
        EXPECT_EQ(status(), "Live Update has completed successfully. Please restart the program for the changes "
                            "to take effect.");
        EXPECT_EQ(page->PBar.position(), page->PBar.maximum());
    }
}

TEST_F(LiveUpdateTest, ADamagedDownloadNeverReplacesTheInstalledDatabase) {
    install(encodedDatabase("Old.Threat"));
    std::string damaged = encodedDatabase("A.Much.Longer.Threat.Name");
    damaged.resize(damaged.size() - 4);
    const std::string oversized = DatabaseCipher(DefaultDatabaseKeys).encode(oversizedZlibStream());
    for (const std::string& download : {damaged, std::string("<html>proxy error page</html>"), oversized}) {
        offer(download);
        const auto box = update();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "No Update");
        EXPECT_EQ(box->flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_NE(box->text.find("damaged"), std::string::npos);
        EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
        EXPECT_FALSE(downloadLeftBehind());
    }
}

TEST_F(LiveUpdateTest, AServerThatIsDownOrLacksTheFileMeansNoConnection) {
    install(encodedDatabase("Old.Threat"));
    for (const std::string& address : {testsupport::refusingAddress(), server.address()}) {
        makePage(address); // the server has no update file: 404
        const auto box = update();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "Unable to check for updates! Internet connection might be down.");
        EXPECT_EQ(box->caption, "No Update");
        EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
        EXPECT_FALSE(downloadLeftBehind());
    }
}

// A server that holds the connection open and sends nothing more: after 30 s without
// a byte the download ends as if there were no connection, and nothing is left.
TEST_F(LiveUpdateTest, ASilentServerEndsTheDownloadAfterThirtySecondsWithNothingLeft) {
    install(encodedDatabase("Old.Threat"));
    testsupport::LocalHttpServer silent(served.path(), testsupport::LocalHttpServer::Answer::SilentAfterTenBytes);
    makePage(silent.address());
    const DWORD started = GetTickCount();
    const auto box = update();
    const DWORD took = GetTickCount() - started;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Unable to check for updates! Internet connection might be down.");
    EXPECT_GE(took, 29000u);
    EXPECT_LT(took, 45000u);
    EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
    EXPECT_FALSE(downloadLeftBehind());
}

// A server that sends without end, or announces more than any database holds, would
// fill the disk: the download stops at the limit and leaves nothing.
TEST_F(LiveUpdateTest, AnEndlessOrOverlongBodyStopsAtTheLimitWithNothingLeft) {
    using Answer = testsupport::LocalHttpServer::Answer;
    install(encodedDatabase("Old.Threat"));
    for (const Answer answer : {Answer::EndlessBody, Answer::OverlongBody}) {
        SCOPED_TRACE(answer == Answer::EndlessBody ? "endless" : "overlong");
        testsupport::LocalHttpServer endless(served.path(), answer);
        makePage(endless.address());
        const auto box = update();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "Unable to check for updates! Internet connection might be down.");
        EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
        EXPECT_FALSE(downloadLeftBehind());
    }
}

TEST_F(LiveUpdateTest, ProgressShowsAPercentageOnlyWithAKnownTotal) {
    page->lblUpdateStatus.setText("Downloading and checking for update, please wait...");
    page->UpdateProgress(1000, 0);
    EXPECT_EQ(status(), "Downloading and checking for update, please wait...");
    page->UpdateProgress(999, 4000);
    EXPECT_EQ(status(), "Downloading, 24% done. Please wait...");
    EXPECT_EQ(page->PBar.maximum(), 4000);
    EXPECT_EQ(page->PBar.position(), 999);
}

// A site published with a publisher's key and a program that has that key; the
// installed database has the serial number 5.
class SignedLiveUpdateTest : public LiveUpdateTest {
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
        LiveUpdateTest::SetUp();
        publisherKey = publisher().publicKey();
        install(encodedDatabase("Old.Threat"));
        programFolder.write("Version.dat", installedVersion);
    }
    // The database as the release with this serial number, into `site`.
    void publish(const std::string& database, int serial, const testsupport::TestPublisher& by = publisher(),
                 const TempFolder* site = nullptr) {
        by.publish((site ? *site : served).path(), building.write("Varnholt.db", database), {}, 403, serial);
    }
    std::string versionFile() const { return readFile(programFolder.path() / "Version.dat"); }
    std::string manifest() const { return readFile(served.path() / "release.txt"); }

    // Nothing of the installed copy changed, byte for byte, and nothing was left behind.
    void expectNothingChanged() {
        EXPECT_EQ(installed(), encodedDatabase("Old.Threat"));
        EXPECT_EQ(versionFile(), installedVersion);
        EXPECT_FALSE(downloadLeftBehind());
    }

    const std::string installedVersion = "402\r\n5\r\n";
    TempFolder building;
};

TEST_F(SignedLiveUpdateTest, AHigherSerialIsInstalledEvenAtTheSameSize) {
    const std::string newer = encodedDatabase("New.Threat"); // the installed one's size
    publish(newer, 6);
    EXPECT_FALSE(update());
    EXPECT_EQ(installed(), newer);
    EXPECT_EQ(versionFile(), "402\r\n6\r\n");
    EXPECT_FALSE(downloadLeftBehind());
    EXPECT_EQ(status(), "Live Update has completed successfully. Please restart the program for the changes "
                        "to take effect.");
}

TEST_F(SignedLiveUpdateTest, TheInstalledSerialIsNoUpdate) {
    publish(encodedDatabase("A.Much.Longer.Threat.Name"), 5);
    const auto box = update();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "There is no update currently available.");
    EXPECT_EQ(box->flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(status(), "Waiting for user action.");
    expectNothingChanged();
}

// The manifest's signature decides: where the system's provider offers SHA-256,
// "release.txt.sig256" is the one checked and "release.txt.sig" (SHA-1) counts for
// nothing, so an attacker who strips the stronger signature gains nothing; a provider
// without SHA-256 (95 to XP SP2) checks "release.txt.sig" alone.
TEST_F(SignedLiveUpdateTest, AManifestWithoutTheSignatureThisSystemChecksIsRefused) {
    const std::string newer = encodedDatabase("A.Much.Longer.Threat.Name");
    for (const bool withAes : {true, false}) {
        SCOPED_TRACE(withAes ? "SHA-256 provider" : "SHA-1 provider only");
        HideAesProviderForTesting(!withAes);
        const std::string checked = withAes ? "release.txt.sig256" : "release.txt.sig";
        const std::string other = withAes ? "release.txt.sig" : "release.txt.sig256";
        const struct {
            const char* what;
            std::function<void()> spoil;
        } cases[] = {
            {"signed with another key", [&] { publish(newer, 6, someoneElse()); }},
            {"signature damaged",
             [&] {
                 publish(newer, 6);
                 std::string bytes = readFile(served.path() / checked);
                 bytes[bytes.size() / 2] ^= 0x01;
                 served.write(checked, bytes);
             }},
            {"only the signature this system does not check",
             [&] {
                 publish(newer, 6);
                 std::filesystem::remove(served.path() / checked);
             }},
            {"the other signature in place of the checked one",
             [&] {
                 publish(newer, 6);
                 served.write(checked, readFile(served.path() / other));
             }},
        };
        install(encodedDatabase("Old.Threat"));
        programFolder.write("Version.dat", installedVersion);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            c.spoil();
            const auto box = update();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, "The downloaded update is damaged and has not been installed. The current spyware "
                                 "database stays in use; please try again later.");
            expectNothingChanged();
        }
        // The checked signature alone is enough.
        publish(newer, 6);
        std::filesystem::remove(served.path() / other);
        EXPECT_FALSE(update());
        EXPECT_EQ(installed(), newer);
        EXPECT_EQ(versionFile(), "402\r\n6\r\n");
    }
}

// Replay and downgrade: a database the publisher really signed, listed in a manifest the
// publisher really signed, but of an older release than the installed one.
TEST_F(SignedLiveUpdateTest, AnOlderCorrectlySignedDatabaseIsRefused) {
    for (const int serial : {4, 0}) {
        SCOPED_TRACE(serial);
        publish(encodedDatabase("A.Much.Longer.Threat.Name"), serial);
        const auto box = update();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "No Update");
        EXPECT_EQ(box->flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(box->text, "The update server offers an older spyware database (serial number " +
                                 std::to_string(serial) +
                                 ") than the one installed (serial number 5), so it has not been installed. The "
                                 "current spyware database stays in use.");
        expectNothingChanged();
    }
}

TEST_F(SignedLiveUpdateTest, AForgedManifestOrAFileItDoesNotDescribeIsRefused) {
    const std::string newer = encodedDatabase("A.Much.Longer.Threat.Name");
    const std::string older = encodedDatabase("An.Older.But.Longer.Threat.Name");
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"the whole site signed with another key", [&] { publish(newer, 6, someoneElse()); }},
        {"the serial raised in the manifest after signing",
         [&] {
             publish(older, 4);
             std::string text = manifest();
             text.replace(text.find("DatabaseSerial=4"), 16, "DatabaseSerial=9");
             served.write("release.txt", text);
         }},
        {"a manifest without its signature",
         [&] {
             publish(newer, 6);
             std::filesystem::remove(served.path() / "release.txt.sig");
             std::filesystem::remove(served.path() / "release.txt.sig256");
         }},
        {"another key's manifest signature beside the publisher's manifest",
         [&] {
             TempFolder other;
             publish(newer, 6, someoneElse(), &other);
             publish(newer, 6);
             for (const char* name : {"release.txt.sig", "release.txt.sig256"})
                 served.write(name, readFile(other.path() / name));
         }},
        // Mix and match: the current signed manifest served with the database of an older
        // release, which carries the publisher's own signature too.
        {"an older release's signed database under the current manifest",
         [&] {
             TempFolder old;
             publish(older, 4, publisher(), &old);
             publish(newer, 6);
             served.write("liveupdate/update.dat", readFile(old.path() / "liveupdate" / "update.dat"));
             for (const char* name : {"update.dat.sig", "update.dat.sig256"})
                 served.write(std::string("liveupdate/") + name, readFile(old.path() / "liveupdate" / name));
         }},
        {"the database changed after publishing",
         [&] {
             publish(newer, 6);
             served.write("liveupdate/update.dat", encodedDatabase("A.Much.Longer.Threat.Nane"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const auto box = update();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "The downloaded update is damaged and has not been installed. The current spyware "
                             "database stays in use; please try again later.");
        EXPECT_EQ(box->flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        expectNothingChanged();
    }
}

TEST_F(SignedLiveUpdateTest, ASiteWithoutAManifestCannotBeChecked) {
    publish(encodedDatabase("A.Much.Longer.Threat.Name"), 6);
    std::filesystem::remove(served.path() / "release.txt");
    const auto box = update();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Unable to check for updates! Internet connection might be down.");
    expectNothingChanged();
}

} // namespace
