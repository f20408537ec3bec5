#include "signatures/SignatureLoader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "components/FileState.h"
#include "components/ProgramFolder.h"
#include "components/WholeFile.h"
#include "look/SplashForm.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "signatures/DatabaseSettings.h"
#include "signatures/DatabaseSort.h"
#include "signatures/StoredDatabase.h"
#include "signatures/VirusPatternFile.h"
#include "signatures/ZlibStream.h"
#include "system/FileOperations.h"
#include "system/SystemQueries.h"
#include "ui/MessageLoop.h"

namespace {

// Inflates one file into another, processing window messages after every block.
// Throws ZlibError when the source is damaged or a file cannot be read or written.
void inflateFile(const std::string& from, const std::string& to, const std::function<void()>& afterBlock) {
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw ZlibError("cannot open " + from);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out)
        throw ZlibError("cannot create " + to);
    inflateStream(in, out, afterBlock);
    out.close();
    if (!out)
        throw ZlibError("cannot write " + to);
}

void deleteIfPresent(const std::string& path) {
    if (!path.empty() && fileExists(path))
        DeleteFileForced(path);
}

// Removes the temporary files and enables the main window again on every path.
class LoadScope {
public:
    explicit LoadScope(const std::function<void(bool)>& enable) : enable_(enable) {}
    ~LoadScope() {
        removeTemporaries();
        if (disabled_ && enable_)
            enable_(true);
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    void disableMainWindow() {
        if (enable_)
            enable_(false);
        disabled_ = true;
    }
    void addTemporary(const std::string& path) { temporaries_.push_back(path); }
    // The file made last goes first.
    void removeTemporaries() {
        for (auto path = temporaries_.rbegin(); path != temporaries_.rend(); ++path)
            deleteIfPresent(*path);
        temporaries_.clear();
    }

private:
    const std::function<void(bool)>& enable_;
    std::vector<std::string> temporaries_;
    bool disabled_ = false;
};

} // namespace

SignatureLoader::SignatureLoader(DatabaseDetailsPage& details, DatabaseStatus& status, TSplashForm* splash,
                                 std::function<void(bool)> enableMainWindow)
    : details_(details), status_(status), splash_(splash), enableMainWindow_(std::move(enableMainWindow)) {}

void SignatureLoader::setSplashStatus(const char* text) {
    if (splash_)
        splash_->setStatus(text);
}

// The bar moves by whole percents; window messages are processed when it moves and
// every few hundred lines, which keeps the window painting without slowing a large
// pattern file down to the speed of the message queue.
void SignatureLoader::showVirusPatternProgress(std::size_t index, std::size_t count) {
    const int percent = static_cast<int>(index * 100 / count) + 1;
    if (percent != shownPercent_ && splash_) {
        splash_->ProgressBar2.setPosition(percent);
        shownPercent_ = percent;
        ui::ProcessMessages();
    } else if (index % 256 == 0) {
        ui::ProcessMessages();
    }
}

// Window messages are processed at every call: the load calls between blocks of text
// and while it waits for one.
void SignatureLoader::showDatabaseProgress(std::size_t done, std::size_t total) {
    const auto percent = static_cast<int>(
        std::min<std::uint64_t>(100, total == 0 ? 100 : static_cast<std::uint64_t>(done) * 100 / total + 1));
    if (percent != shownPercent_ && splash_) {
        splash_->ProgressBar.setPosition(percent);
        shownPercent_ = percent;
    }
    ui::ProcessMessages();
}

void SignatureLoader::afterBlock() { ui::ProcessMessages(); }

void SignatureLoader::buildVirusPatterns(VirusPatterns& patterns) {
    if (!IniFile(SettingsFileName()).readBool("Settings", "EnableVirusScanner", false)) {
        if (splash_)
            splash_->ProgressBar2.setPosition(100);
        return;
    }
    const std::string source = ProgramFolder() + "Varnholt.db2";
    if (!fileExists(source))
        return;

    LoadScope scope(enableMainWindow_);
    scope.disableMainWindow();
    const std::string temporary = ProgramFolder() + "Varnholt.tmp2";
    scope.addTemporary(temporary);
    try {
        inflateFile(source, temporary, [this] { afterBlock(); });
    } catch (const ZlibError&) {
        // A damaged pattern file used to end the program; now it starts without the
        // patterns and page 0 says so.
        status_.showVirusPatternsNotLoaded(DatabaseFormatWrong);
        return;
    }
    std::optional<std::string> text = readWholeFile(temporary);
    if (!text) {
        status_.showVirusPatternsNotLoaded(DatabaseUnreadable);
        return;
    }
    scope.removeTemporaries();

    VirusPatternList list = splitVirusPatternText(*text);
    text.reset();
    shownPercent_ = -1;
    for (std::size_t a = 0; a < list.names.size(); ++a)
        showVirusPatternProgress(a, list.names.size());
    setSplashStatus("Building virus database...");
    patterns.VirusPatternMatcher.compile(list.patterns);
    patterns.VirusNames = std::move(list.names);
    details_.showVirusPatternCount(patterns.VirusNames.size());
    setSplashStatus("Finishing up virus database...");
}

void SignatureLoader::loadDatabase(SignatureArrays& arrays, std::size_t virusNameCount) {
    const std::string source = ProgramFolder() + "Varnholt.db";
    if (!fileExists(source)) {
        status_.showDatabaseNotLoaded(DatabaseMissing);
        return;
    }
    // The load keeps the output of each step in a work file of its own, the deciphered
    // database and its text, written as the step goes and removed at the end.
    LoadScope scope(enableMainWindow_);
    const std::string deciphered = MakeTempFileName();
    scope.addTemporary(deciphered);
    std::optional<std::string> content = readWholeFile(source);
    if (!content) {
        // An existing but unreadable database used to end the program.
        status_.showDatabaseNotLoaded(DatabaseUnreadable);
        return;
    }
    scope.disableMainWindow();
    const std::string inflated = MakeTempFileName();
    scope.addTemporary(inflated);
    shownPercent_ = -1;
    std::optional<SignatureArrays> parsed;
    {
        std::ofstream decipheredFile(deciphered, std::ios::binary | std::ios::trunc);
        std::ofstream inflatedFile(inflated, std::ios::binary | std::ios::trunc);
        const StoredDatabaseSteps steps{
            appendingTo(decipheredFile), appendingTo(inflatedFile),
            [this](std::size_t done, std::size_t total) { showDatabaseProgress(done, total); }};
        parsed = readStoredDatabase(std::move(*content), readDatabaseKeys(IniFile(SettingsFileName())), steps);
        decipheredFile.close();
        inflatedFile.close();
        if (!decipheredFile || !inflatedFile)
            parsed.reset();
    }
    if (!parsed) {
        status_.showDatabaseNotLoaded(DatabaseFormatWrong);
        return;
    }
    scope.removeTemporaries();
    SignatureArrays& loaded = *parsed;
    details_.showCounts(countDetails(loaded, virusNameCount));
    sortSignatureArrays(loaded);
    arrays = std::move(loaded);
}
