// Loading the program's largest settings files as the main window does at start:
// "Ignore.ini" with 100,000 entries into the five ignore lists, and "Quarantine.ini"
// with 10,000 backup sets into their file names and dates. Both files are generated
// first; entries come in random order, as years of additions leave them.
//   settings_bench FOLDER     (the folder with its trailing separator)
// prints "ignore-load <seconds> <entries>" and "quarantine-load <seconds> <sets>".
#include "app/settings/DayCount.h"
#include "app/settings/IniFile.h"
#include "remediation/IgnoreFile.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int ignoreEntries = 100000;
constexpr int quarantineSets = 10000;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ignoreFileText(std::mt19937& random) {
    std::string text;
    const int perSection = ignoreEntries / static_cast<int>(ignoreKinds.size());
    for (const IgnoreKind kind : ignoreKinds) {
        text += "[" + std::string(ignoreSectionOf(kind)) + "]\r\n";
        for (int i = 0; i < perSection; ++i)
            text += "C:\\Program Files\\Vendor " + std::to_string(random()) + "\\Part " + std::to_string(i) +
                    "\\component.dll=Adware.Example (1 trace)\r\n";
        text += "\r\n";
    }
    return text;
}

std::string quarantineFileText(const std::string& folder) {
    std::string text;
    for (int i = 0; i < quarantineSets; ++i) {
        const std::string stamp = std::to_string(40000 + i) + "." + std::to_string(100000 + i);
        text += "[" + stamp + "]\r\nFileName=" + folder + "Quarantine\\Backup-" + stamp + ".dat\r\n\r\n";
    }
    return text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_bench FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::mt19937 random(13);
    writeFile(folder + "Ignore.ini", ignoreFileText(random));
    writeFile(folder + "Quarantine.ini", quarantineFileText(folder));

    auto start = std::chrono::steady_clock::now();
    IgnoreLists lists;
    const std::size_t entries = readIgnoreFile(IniFile(folder + "Ignore.ini"), lists).size();
    std::printf("ignore-load %.3f %zu\n", secondsSince(start), entries);

    start = std::chrono::steady_clock::now();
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
