// Loading the program's largest settings files as the main window does at start, the
// files alone: "Ignore.ini" into the five ignore lists, "Quarantine.ini" into the file
// names and dates of its sets (SettingsCorpus.h).
//   settings_bench FOLDER     (the folder with its trailing separator)
// prints "ignore-load <seconds> <entries>" and "quarantine-load <seconds> <sets>".
#include "SettingsCorpus.h"

#include "remediation/IgnoreFile.h"
#include "settings/DayCount.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_bench FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    writeSettingsCorpus(folder);

    auto start = nowNanoseconds();
    IgnoreLists lists;
    const std::size_t entries = readIgnoreFile(IniFile(folder + "Ignore.ini"), lists).size();
    std::printf("ignore-load %.3f %zu\n", secondsSince(start), entries);

    start = nowNanoseconds();
    std::size_t sets = 0;
    const IniFile index(folder + "Quarantine.ini");
    for (const std::string& stamp : index.sectionNames()) {
        const std::string fileName = index.readString(stamp, "FileName", "");
        if (!fileName.empty() && parseDayCount(stamp, "."))
            ++sets;
    }
    std::printf("quarantine-load %.3f %zu\n", secondsSince(start), sets);
    return 0;
}
