// The file checksum over one large file, read in 64 KiB blocks as md5sum reads it.
//   bench_md5 FILE    prints the digest, bytes, seconds and MB/s
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "signatures/Md5.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_md5 FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> block(65536);
    Md5 md5;
    unsigned long long bytes = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        md5.update(block.data(), static_cast<std::size_t>(in.gcount()));
        bytes += static_cast<unsigned long long>(in.gcount());
    }
    const std::string digest = Md5::hex(md5.finish());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s bytes %llu seconds %.3f MBps %.1f\n", digest.c_str(), bytes, seconds, bytes / 1e6 / seconds);
    return 0;
}
