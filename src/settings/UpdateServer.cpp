#include "settings/UpdateServer.h"

#include "settings/IniFile.h"

std::string updateServerAddress(const IniFile& file) {
    std::string server = file.readString("Update", "Server", defaultUpdateServer);
    if (server.empty())
        server = defaultUpdateServer;
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server;
}

std::string updateServerUrl(std::string_view server, std::string_view path) {
    return std::string(server) + std::string(path);
}

std::string supportPageAddress(const IniFile& file) {
    return file.readString("Update", "SupportPage", "");
}
