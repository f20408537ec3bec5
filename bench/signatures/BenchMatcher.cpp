// Scans every file of a folder with the virus pattern matcher and the file checksum in
// the same pass, one thread, as the program does for each executable file.
//   bench_matcher PATTERN_TEXT FOLDER [both|match|md5]
// Prints: patterns, load seconds, files, matched files, bytes, scan seconds, MB/s, the
// memory of the compiled automaton.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "signatures/Md5.h"
#include "signatures/PatternScan.h"
#include "signatures/VirusPatternFile.h"
#include "signatures/VirusPatternMatcher.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: bench_matcher PATTERN_TEXT FOLDER [both|match|md5]\n";
        return 2;
    }
    const std::string parts = argc == 4 ? argv[3] : "both";
    const bool hashing = parts != "match";
    const bool matching = parts != "md5";
    const auto loadStart = Clock::now();
    std::ifstream patternFile(argv[1], std::ios::binary);
    std::ostringstream text;
    text << patternFile.rdbuf();
    const VirusPatternList list = splitVirusPatternText(text.str());
    VirusPatternMatcher matcher;
    matcher.compile(list.patterns);
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[2]))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<char> block(65536);
    PatternScan scan(matcher);
    std::size_t matched = 0;
    unsigned digestBits = 0; // printed, so that no digest is optimised away
    std::uint64_t bytes = 0;
    const auto scanStart = Clock::now();
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        Md5 md5;
        scan.reset();
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            if (hashing)
                md5.update(block.data(), got);
            if (matching)
                scan.feed(reinterpret_cast<const std::uint8_t*>(block.data()), got);
            bytes += got;
        }
        digestBits ^= md5.finish()[0];
        matched += scan.finish() > 0;
    }
    const double scanSeconds = std::chrono::duration<double>(Clock::now() - scanStart).count();
    std::cout << "patterns " << list.patterns.size() << " load_s " << loadSeconds << " files " << files.size()
              << " matched " << matched << " bytes " << bytes << " scan_s " << scanSeconds << " MBps "
              << (static_cast<double>(bytes) / 1e6 / scanSeconds) << " automaton_mib "
              << (static_cast<double>(matcher.memoryBytes()) / (1 << 20)) << " digest_bits " << digestBits << "\n";
    return 0;
}
