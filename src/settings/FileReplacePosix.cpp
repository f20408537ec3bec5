#include "settings/FileReplace.h"

#include <cstdio>
#include <fstream>

bool canWriteReplacing(const std::string& path) {
    const std::string temporary = path + ".new";
    {
        std::ofstream probe(temporary, std::ios::binary | std::ios::trunc);
        if (!probe)
            return false;
    }
    std::remove(temporary.c_str());
    return true;
}

bool writeFileReplacing(const std::string& path, std::string_view content) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
