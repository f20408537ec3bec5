#pragma once
// The network reset of a Winsock repair: release the IP address, reset the TCP/IP
// stack (Windows XP), back up the hosts file and replace it with the stock one.
#include "winsock/WinsockRules.h"

#include <functional>
#include <string>

using StatusReport = std::function<void(const std::string& status)>;

// Reports each step before it starts. The results of the command-line tools are not
// examined. Throws std::runtime_error when the hosts file cannot be backed up or
// written; an existing hosts file is never replaced without its backup.
void resetNetwork(const WinsockRules& rules, const StatusReport& status);

// The hosts file's backup ("hosts.bak"): a backup already there is made writable and
// removed, then the hosts file is copied over it. Nothing happens when there is no
// hosts file.
void backUpHostsFile(const std::string& hostsPath);
