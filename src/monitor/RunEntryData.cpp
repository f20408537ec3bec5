#include "monitor/RunEntryData.h"

std::string activeMonitorRunData(const std::string& programPath) {
    if (programPath.find(' ') == std::string::npos)
        return programPath;
    return "\"" + programPath + "\"";
}
