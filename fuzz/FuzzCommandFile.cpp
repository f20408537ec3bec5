// The workshop's reduction of a command line to the file it starts. The input is the
// command line, a NUL byte, then the existing files, one per line.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "workshop/CommandFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string commandLine(input.substr(0, split));
    std::set<std::string> files;
    if (split != std::string_view::npos) {
        std::string_view rest = input.substr(split + 1);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            files.emplace(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    const std::string file = CommandFile(commandLine, [&files](const std::string& path) { return files.count(path) != 0; });
    // The result is a piece of the command line.
    if (file.size() > commandLine.size() || commandLine.find(file) == std::string::npos)
        __builtin_trap();
    return 0;
}
