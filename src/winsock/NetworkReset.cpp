/*
 * Carries out the network part of a repair in a fixed order, with the commands, paths and texts
 * taken from the rules. The hosts backup comes directly before the replacement, and its exception
 * ends the run while the old hosts file is still in place.
 */
#include "winsock/NetworkReset.h"

#include "components/FileState.h"
#include "components/SystemError.h"
#include "settings/FileReplace.h"
#include "system/SystemTools.h"

#include <windows.h>

#include <stdexcept>

void backUpHostsFile(const std::string& hostsPath) {
    if (!fileExists(hostsPath))
        return;
    const std::string backup = hostsBackupPath(hostsPath);
    if (fileExists(backup)) {
        // DeleteFileA refuses a read-only file, so the attributes are reset first.
        SetFileAttributesA(backup.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        DeleteFileA(backup.c_str());
    }
    // FALSE allows overwriting, so a backup that could not be deleted does not by itself stop the
    // copy.
    if (!CopyFileA(hostsPath.c_str(), backup.c_str(), FALSE))
        throw std::runtime_error("Unable to back up the HOSTS file to " + backup + ": " +
                                 systemErrorMessage(GetLastError()));
}

void resetNetwork(const WinsockRules& rules, const StatusReport& status) {
    status("Releasing IP...");
    RunSystemTool(rules.releaseIpCommand);
    if (rules.resetsTcpStack) {
        status("Reseting TCP stack...");
        RunSystemTool(tcpResetCommand);
    }
    status("Backing up HOSTS file...");
    backUpHostsFile(rules.hostsPath);
    status("Replacing HOSTS file...");
    if (!writeFileReplacing(rules.hostsPath, rules.stockHosts))
        throw std::runtime_error("Unable to write the HOSTS file " + rules.hostsPath + ".");
}
