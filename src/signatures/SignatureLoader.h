#pragma once
// Loading the two databases at window creation, behind the splash window: first the
// virus patterns of "Varnholt.db2" (when virus scanning is enabled), then the
// signature database "Varnholt.db". Neither failure ends the program: it runs without
// that data and page 0 says why.
#include <cstddef>
#include <functional>

#include "signatures/DatabaseStatus.h"
#include "signatures/DatabaseDetailsPage.h"
#include "signatures/SignatureArrays.h"
#include "signatures/VirusPatterns.h"

class TSplashForm;

class SignatureLoader {
public:
    // splash may be null; enableMainWindow(false) disables the main window while
    // loading, (true) enables it again.
    SignatureLoader(DatabaseDetailsPage& details, DatabaseStatus& status, TSplashForm* splash,
                    std::function<void(bool)> enableMainWindow);

    // Fills `patterns` from "Varnholt.db2" when [Settings] EnableVirusScanner is on.
    void buildVirusPatterns(VirusPatterns& patterns);
    // Fills `arrays` from "Varnholt.db" and shows the counts; virusNameCount is the
    // number of virus pattern names, part of the total.
    void loadDatabase(SignatureArrays& arrays, std::size_t virusNameCount);

private:
    void setSplashStatus(const char* text);
    void showVirusPatternProgress(std::size_t index, std::size_t count);
    void showDatabaseProgress(std::size_t done, std::size_t total);
    void afterBlock();

    DatabaseDetailsPage& details_;
    DatabaseStatus& status_;
    TSplashForm* splash_;
    std::function<void(bool)> enableMainWindow_;
    int shownPercent_ = -1;
};
