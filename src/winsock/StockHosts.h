#pragma once
// The hosts file a fresh installation has: a comment header of 17 lines and the one
// mapping of localhost. Lines end in CR LF.
#include "winsock/WinsockRelease.h"

#include <string>

std::string stockHostsFile(WinsockFamily family);
