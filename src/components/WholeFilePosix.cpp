#include "components/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

FileContent readFileContent(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        return {errno == ENOENT || errno == ENOTDIR ? FileContent::State::Missing : FileContent::State::Unreadable, {}};
    FileContent content{FileContent::State::Unreadable, {}};
    char block[65536];
    for (;;) {
        const ssize_t got = read(file, block, sizeof block);
        if (got <= 0) {
            if (got == 0)
                content.state = FileContent::State::Read;
            else
                content.bytes.clear();
            break;
        }
        content.bytes.append(block, static_cast<std::size_t>(got));
    }
    close(file);
    return content;
}
