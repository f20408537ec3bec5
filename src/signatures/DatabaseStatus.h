#pragma once
// The database status on page 0 (x 340..590, y 255..400): whether the signature
// database and the virus patterns could be loaded, and the "Details" link.
#include <functional>
#include <string>

#include "ui/Label.h"
#include "ui/Window.h"

class DatabaseStatus {
public:
    explicit DatabaseStatus(const ui::Window& page);

    // "Program database NOT loaded. " + reason, in red bold.
    void showDatabaseNotLoaded(const std::string& reason);
    // The virus patterns could not be built; the scan goes on without them.
    void showVirusPatternsNotLoaded(const std::string& reason);

    // Why the signature database was not loaded; empty while nothing went wrong.
    const std::string& databaseFailure() const { return databaseFailure_; }

    // The main window shows the Details page.
    std::function<void()> onDetailsClick;

    ui::Label lblDatabaseHeading;
    ui::Label lblRefStatus;
    ui::Label lblVirusStatus;
    ui::LinkLabel lblDetails;

private:
    std::string databaseFailure_;
};

// Reasons shown after "Program database NOT loaded. ".
inline constexpr const char* DatabaseMissing = "File does not exist.";
inline constexpr const char* DatabaseFormatWrong = "Incorrect database format.";
inline constexpr const char* DatabaseUnreadable = "File cannot be read.";
