#pragma once
// Reading a whole file, telling a file that is not there from one that is there but
// cannot be read (held open by another program, no access): a file of the second kind
// must never be replaced by what its reader made of nothing.
#include <string>

struct FileContent {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string bytes; // empty unless Read
};

FileContent readFileContent(const std::string& path);
