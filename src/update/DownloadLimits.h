#pragma once
// How much and how long each download of the update site may take. A server, however
// slow, silent or endless its answer, never holds the program longer than these times
// and never fills the disk or the memory: what passes a limit is a failed download.
#include <cstdint>

struct DownloadLimits {
    std::uint64_t maximumBytes;        // a longer body (or a longer announced one) fails
    unsigned long wholeMilliseconds;   // from the connect to the last byte
    unsigned long silenceMilliseconds; // the longest wait for the next byte
};

// The largest body of each file of the site. Far above what a real one holds, far
// below what a disk or a 32-bit process would notice:
// "version.txt" holds one number;
inline constexpr std::uint64_t versionFileMaximumBytes = 64;
// a signature is as long as the key's modulus, 2048 bytes for the longest key accepted
// (16384 bits), doubled for a margin;
inline constexpr std::uint64_t signatureMaximumBytes = 4096;
// a release manifest holds a few lines per file;
inline constexpr std::uint64_t manifestMaximumBytes = 64 * 1024;
// the database and the setup program of a release are a few megabytes; both are read
// into memory whole for their checks, so their limit stays well inside what a 32-bit
// process can hold.
inline constexpr std::uint64_t databaseMaximumBytes = 64ull * 1024 * 1024;
inline constexpr std::uint64_t setupProgramMaximumBytes = 64ull * 1024 * 1024;

// A download the user started and watches (the database on the Update page, the setup
// program in "LiveUpdate.exe"): the user can cancel it at any time; a server that sends
// nothing for 30 s is gone, and an hour is enough for the largest file on a slow modem
// line, so no trickling server holds a download for longer.
inline constexpr DownloadLimits userDownloadLimits(std::uint64_t maximumBytes) {
    return {maximumBytes, 60ul * 60 * 1000, 30ul * 1000};
}

// A small file the user waits for beside a larger one (a signature, a manifest): a
// minute at most.
inline constexpr DownloadLimits smallFileLimits(std::uint64_t maximumBytes) {
    return {maximumBytes, 60ul * 1000, 30ul * 1000};
}

// The time the start-up gives the update server, every request together: the main
// window must be up within 5 s of the start whatever the server does, and the rest of
// the start-up (a process start under load included) gets the last second.
inline constexpr unsigned long startupNetworkMilliseconds = 4000;
