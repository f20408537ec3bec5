#pragma once
#include <string>

// The active monitor's Run value data: the program's path, in double quotes when it
// holds a space.
std::string activeMonitorRunData(const std::string& programPath);
