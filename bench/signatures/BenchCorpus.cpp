// Writes the matcher benchmark's inputs: a folder of files with an MZ/PE header and
// random content, random 16-byte patterns in three forms (our pattern text, a clamscan
// signature database, yara rules of hex strings), and plants a few of the patterns.
//   bench_corpus OUTPUT_FOLDER TOTAL_MIB FILE_KIB PATTERN_COUNT [PATTERN_COUNT...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<std::uint8_t> randomBytes(std::mt19937_64& random, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t value = random();
        for (std::size_t j = 0; j < 8 && i + j < size; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
    }
    return bytes;
}

void writePatternSets(const fs::path& folder, const std::vector<std::vector<std::uint8_t>>& patterns, std::size_t count) {
    const std::string stem = "patterns-" + std::to_string(count);
    std::ofstream ours(folder / (stem + ".txt"), std::ios::binary);
    std::ofstream clam(folder / (stem + ".ndb"), std::ios::binary);
    std::ofstream yara(folder / (stem + ".yar"), std::ios::binary);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string hex = hexOf(patterns[k]);
        ours << "Bench.Pattern." << k << "=" << hex << "\r\n";
        clam << "Bench.Pattern." << k << ":1:*:" << hex << "\n";
        yara << "rule p" << k << " { strings: $a = { " << hex << " } condition: $a }\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: bench_corpus OUTPUT_FOLDER TOTAL_MIB FILE_KIB PATTERN_COUNT...\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const std::size_t totalBytes = std::stoull(argv[2]) << 20;
    const std::size_t fileBytes = std::stoull(argv[3]) << 10;
    std::size_t largest = 0;
    std::vector<std::size_t> counts;
    for (int i = 4; i < argc; ++i) {
        counts.push_back(std::stoull(argv[i]));
        largest = std::max(largest, counts.back());
    }

    std::mt19937_64 random(1221);
    std::vector<std::vector<std::uint8_t>> patterns;
    for (std::size_t k = 0; k < largest; ++k)
        patterns.push_back(randomBytes(random, 16));
    fs::create_directories(folder / "files");
    for (const std::size_t count : counts)
        writePatternSets(folder, patterns, count);

    const std::size_t fileCount = totalBytes / fileBytes;
    std::size_t planted = 0;
    for (std::size_t f = 0; f < fileCount; ++f) {
        std::vector<std::uint8_t> bytes = randomBytes(random, fileBytes);
        // A DOS header pointing at a PE signature, as the pattern scan requires.
        bytes[0] = 'M';
        bytes[1] = 'Z';
        bytes[60] = 0x80;
        bytes[61] = bytes[62] = bytes[63] = 0;
        bytes[0x80] = 'P';
        bytes[0x81] = 'E';
        bytes[0x82] = bytes[0x83] = 0;
        // Every 64th file carries pattern 0 (in every set) near its end.
        if (f % 64 == 7) {
            std::copy(patterns[0].begin(), patterns[0].end(), bytes.end() - 1000);
            ++planted;
        }
        char name[32];
        std::snprintf(name, sizeof name, "file%05zu.exe", f);
        std::ofstream out(folder / "files" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::cout << fileCount << " files, " << planted << " with a planted pattern\n";
    return 0;
}
