#pragma once
// The settings files the benchmarks load: "Ignore.ini" with 100,000 entries in its five
// sections and "Quarantine.ini" with 10,000 backup sets. Entries come in random order,
// as years of additions leave them.
#include <string>

inline constexpr int benchIgnoreEntries = 100000;
inline constexpr int benchQuarantineSets = 10000;

// Writes both files into the folder (given with its trailing separator).
void writeSettingsCorpus(const std::string& folder);

double secondsSince(long long startNanoseconds);
long long nowNanoseconds();
