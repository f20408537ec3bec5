// A COM server stand-in for the repair tests: its unregistration entry appends a line
// to "<its own path>.calls" and, as a real server removes its class registration,
// deletes the key of the current user that "<its own path>.key" names.
#include <windows.h>

#include <shlwapi.h>

#include <fstream>
#include <string>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        self = instance;
    return TRUE;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::ofstream(std::string(path) + ".calls", std::ios::app) << "unregistered\n";
    std::string key;
    if (std::getline(std::ifstream(std::string(path) + ".key"), key) && !key.empty())
        SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    return S_OK;
}
