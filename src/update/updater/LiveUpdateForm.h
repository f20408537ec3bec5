#pragma once
// The window of "LiveUpdate.exe": downloads the newest setup program from the update
// server with a progress bar and a Cancel button, runs it only when the site's signed
// release manifest names a higher release than the installed one and the download is
// the file it describes and carries the publisher's signature, and says in plain words
// why when anything goes wrong. Nothing in the program folder changes here; the setup
// program does the installing.
#include <functional>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "update/ReleaseManifest.h"

// Where the setup program lies on the update server.
inline constexpr const char* setupProgramPath = "/liveupdate/Varnholt-setup.exe";

class LiveUpdateForm : public ui::Form {
public:
    struct Options {
        std::string settingsFile;    // "Varnholt.ini": [Update] Server and PublicKey
        std::string temporaryFolder; // where the update folder is made (UpdateFolder)
        std::string versionFile;     // "Version.dat": the installed release a new one must exceed
        // Tests hold the update here while a process of theirs works on the file: when
        // the download is complete, just before the start, and just after it (the file
        // still held).
        std::function<void()> pauseForTesting;
    };

    explicit LiveUpdateForm(Options options);

    // The whole update; with `askFirst` the user is asked before anything is downloaded.
    // True when the setup program has been started.
    bool run(bool askFirst);

    ui::Label lblStatus;
    ui::ProgressBar PBar;
    ui::Button btnCancel;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Outcome {
        enum { Started, Cancelled, Failed } what;
        std::string text; // why it failed
    };
    Outcome downloadCheckAndStart(const std::string& url, const std::string& publisherKey,
                                  const ManifestFile& expected);
    void pause() const;
    void UpdateProgress(std::uint64_t received, std::uint64_t total);
    // Called while a download waits: the window answers, and Cancel ends the download.
    void stayResponsive();
    bool fail(const std::string& text);

    Options options_;
    bool cancelled_ = false;
};
