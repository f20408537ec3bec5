/*
 * Builds the text of both settings files in memory and writes each out in one go, replacing any
 * earlier one, then offers the clock the benchmarks time their loads with. The random numbers
 * start from a fixed seed, so each run loads the same entries.
 */
#include "SettingsCorpus.h"

#include "remediation/IgnoreLists.h"

#include <chrono>
#include <fstream>
#include <random>

namespace {

std::string ignoreFileText() {
    std::mt19937 random(13);
    std::string text;
    // Whole division: 100000 entries over five kinds give 20000 each, and a remainder would be
    // dropped.
    const int perSection = benchIgnoreEntries / static_cast<int>(ignoreKinds.size());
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
    for (int i = 0; i < benchQuarantineSets; ++i) {
        // Day and fraction keep their width, from "40000.100000" to "49999.109999", so no two sets
        // share a section name.
        const std::string stamp = std::to_string(40000 + i) + "." + std::to_string(100000 + i);
        text += "[" + stamp + "]\r\nFileName=" + folder + "Quarantine\\Backup-" + stamp + ".dat\r\n\r\n";
    }
    return text;
}

} // namespace

void writeSettingsCorpus(const std::string& folder) {
    // Each temporary stream closes at the end of its statement, so both files are complete on
    // return.
    std::ofstream(folder + "Ignore.ini", std::ios::binary) << ignoreFileText();
    std::ofstream(folder + "Quarantine.ini", std::ios::binary) << quarantineFileText(folder);
}

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double secondsSince(long long startNanoseconds) { return (nowNanoseconds() - startNanoseconds) / 1e9; }
