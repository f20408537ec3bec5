#pragma once
// What the program does before its main window exists: the administrator test, the
// hand-over to a running instance, the first-run actions and the version check.
#include "app/startup/AdministratorCheck.h"
#include "update/HttpDownload.h"

enum class StartupDecision { Exit, CreateMainWindow };

struct StartupSeams {
    // Replaced by tests: the system cannot give them a token without the group.
    bool (*groupCheck)() = TokenListsAdministrators;
};

StartupDecision RunStartupChecks(const StartupSeams& seams = {});

// The pieces, in the order RunStartupChecks runs them.
bool HandOverToRunningInstance();
// Both wait for the server no longer than `budget` allows (the start-up gives both
// together startupNetworkMilliseconds).
void PerformFirstRunActions(const DownloadBudget& budget = DownloadBudget(startupNetworkMilliseconds));
// True when the user chose to install a newer version and the updater has been started;
// when it cannot be started the user is told and start-up goes on.
bool OfferNewerVersion(const DownloadBudget& budget = DownloadBudget(startupNetworkMilliseconds));
