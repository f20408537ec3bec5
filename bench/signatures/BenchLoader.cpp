// The signature database load on a large generated database, step by step as the
// program does it: read the stored file, decipher and inflate it in a worker thread
// while the records are read (the two work files written as it goes), sort.
//   bench_loader generate FILE RECORDS   writes an enciphered database of RECORDS lines
//   bench_loader load FILE               loads it, prints the time of each step and the peak memory
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include "signatures/DatabaseCipher.h"
#include "signatures/DatabaseSort.h"
#include "signatures/StoredDatabase.h"
#include "signatures/ZlibStream.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The highest memory use of the process so far, so it is read last, after the sort. Windows counts
// it in bytes, Linux in KiB, hence the two divisors.
double peakMiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
#endif
}

std::string randomName(std::mt19937& random, std::size_t length) {
    // The array also holds the terminating zero; taking one off its size leaves 64 letters to draw
    // from and keeps zero bytes out of the names.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::string name;
    for (std::size_t i = 0; i < length; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// Gives 32 lowercase hex digits, the length of an MD5 digest in text form.
std::string randomDigest(std::mt19937& random) {
    static const char digits[] = "0123456789abcdef";
    std::string digest;
    for (int i = 0; i < 32; ++i)
        digest += digits[random() % 16];
    return digest;
}

// Sections in the proportions of a grown database: mostly files, registry keys and
// values, a checksum for most files.
std::string generate(std::size_t records) {
    // A fixed seed makes the same RECORDS give the same database, so timings of different builds
    // can be compared.
    std::mt19937 random(1221);
    std::ostringstream text;
    // The shares add up to 1000. A section added here has to take its share from the others, or
    // the file holds more lines than asked for.
    const struct {
        const char* header;
        unsigned share; // per thousand
    } sections[] = {{"[Files]", 400}, {"[Registry]", 150}, {"[RegistryValues]", 120}, {"[Folders]", 60},
                    {"[Processes]", 60}, {"[Virus]", 60}, {"[Description]", 50}, {"[CookieNames]", 40},
                    {"[RegistryDeep]", 30}, {"[Wildcards]", 10}, {"[CookieStrings]", 10}, {"[ActiveX]", 10}};
    for (const auto& section : sections) {
        text << section.header << "\r\n";
        // Multiplied before dividing, so small counts keep their precision; the result is rounded
        // down. With 1000000 records [Files] gets 400000, with 50 it gets 20 and [Wildcards] none,
        // though its header is still written. Any multiple of 100 gives exactly the number asked
        // for.
        const std::size_t count = records * section.share / 1000;
        const std::string header = section.header;
        for (std::size_t i = 0; i < count; ++i) {
            // Drawn for every record, also in the sections that do not print it. Skipping it there
            // would shift the random sequence and change all records that follow.
            const std::string threat = "Threat." + randomName(random, 10);
            // Every fourth file, from i = 0 on, ends in an empty checksum field; in
            // [RegistryValues] every second line carries the extra data field. Loading thus meets
            // both forms of these lines.
            if (header == "[Files]")
                text << threat << ",file,%ProgramFilesDir%\\" << randomName(random, 8) << "\\" << randomName(random, 9)
                     << ".exe," << (i % 4 ? randomDigest(random) : "") << "\r\n";
            else if (header == "[Processes]")
                text << threat << ",process," << randomName(random, 9) << ".exe," << randomDigest(random) << "\r\n";
            else if (header == "[Virus]")
                text << "Virus." << randomName(random, 10) << "," << randomDigest(random) << "\r\n";
            else if (header == "[Description]")
                text << threat << ",Adware," << (i % 10) << ",A generated description, with a comma.,\r\n";
            else if (header == "[ActiveX]")
                text << "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer\\ActiveX Compatibility\\{"
                     << randomName(random, 32) << "}\r\n";
            else if (header == "[RegistryValues]")
                text << threat << ",value,HKEY_CURRENT_USER\\Software\\" << randomName(random, 12) << "\\"
                     << randomName(random, 8) << (i % 2 ? ",data" : "") << "\r\n";
            else
                text << threat << ",entry,HKEY_LOCAL_MACHINE\\Software\\" << randomName(random, 14) << "\r\n";
        }
    }
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4) {
        // Deflated first, then enciphered, as enciphered bytes would hardly compress. Loading
        // undoes the two in reverse order with the same keys.
        const std::string text = generate(std::stoull(argv[3]));
        std::ofstream(argv[2], std::ios::binary) << DatabaseCipher(DefaultDatabaseKeys).encode(deflateBuffer(text));
        return 0;
    }
    if (mode != "load" || argc != 3) {
        std::cerr << "usage: bench_loader generate FILE RECORDS | bench_loader load FILE\n";
        return 2;
    }
    // The program's steps, with its two work files beside the database.
    const std::string deciphered = std::string(argv[2]) + ".t1";
    const std::string inflated = std::string(argv[2]) + ".t2";
    auto start = Clock::now();
    // Opened at its end, so that the position gives the size and the buffer is allocated once; the
    // read then starts again from the front.
    std::ifstream in(argv[2], std::ios::binary | std::ios::ate);
    std::string stored(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(stored.data(), static_cast<std::streamsize>(stored.size()));
    const double read = secondsSince(start);
    start = Clock::now();
    // Stays empty when the database cannot be read, and lives outside the block below because the
    // arrays are needed after the work files are closed.
    std::optional<SignatureArrays> parsed;
    {
        // The block closes both work files before they are removed, since Windows does not delete
        // a file that this process still holds open this way. Their last flush falls into the load
        // time.
        std::ofstream decipheredFile(deciphered, std::ios::binary);
        std::ofstream inflatedFile(inflated, std::ios::binary);
        // The stored bytes are handed over, not copied, which keeps a second copy out of the peak;
        // the string must not be used afterwards.
        parsed = readStoredDatabase(std::move(stored), DefaultDatabaseKeys,
                                    {appendingTo(decipheredFile), appendingTo(inflatedFile), {}});
    }
    // Removed before the result is checked, so a failed load leaves no work files behind either.
    // The load time includes the removal.
    std::remove(deciphered.c_str());
    std::remove(inflated.c_str());
    if (!parsed) {
        std::cerr << "cannot load " << argv[2] << "\n";
        return 1;
    }
    SignatureArrays& arrays = *parsed;
    const double load = secondsSince(start);
    start = Clock::now();
    sortSignatureArrays(arrays);
    const double sort = secondsSince(start);

    // Adds up all the arrays the generator has a section for, so the printed count can be held
    // against the RECORDS the file was generated with.
    const std::size_t records = arrays.MaliciousActiveX.size() + arrays.VirusIDs.size() + arrays.SpywareFiles.size() +
                                arrays.SpywareFolders.size() + arrays.SpywareRegistryKeys.size() +
                                arrays.SpywareRegistryValues.size() + arrays.SpywareRegistryDeep.size() +
                                arrays.SpywareWildcards.size() + arrays.SpywareCookieNames.size() +
                                arrays.SpywareCookieStrings.size() + arrays.SpywareProcesses.size() +
                                arrays.SpywareDescriptions.size();
    std::printf("records %zu read_s %.3f load_s %.3f sort_s %.3f total_s %.3f peak_mib %.0f\n", records, read, load,
                sort, read + load + sort, peakMiB());
    return 0;
}
