#pragma once
// A whole file read into memory, telling a file that is not there from one that is
// there but cannot be read (held open by another program, no access): a file of the
// second kind must never be replaced by what its reader made of nothing.
#include <optional>
#include <string>

struct FileContent {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string bytes; // empty unless Read
};

FileContent readFileContent(const std::string& path);

// The bytes; nothing when the file is missing or cannot be read to its end.
inline std::optional<std::string> readWholeFile(const std::string& path) {
    FileContent content = readFileContent(path);
    if (content.state != FileContent::State::Read)
        return std::nullopt;
    return std::move(content.bytes);
}
