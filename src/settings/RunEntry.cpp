#include "settings/RunEntry.h"

std::string runEntryData(const std::string& executablePath) {
    if (executablePath.find(' ') == std::string::npos)
        return executablePath + " /s";
    return "\"" + executablePath + "\" /s";
}
