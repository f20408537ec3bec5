// A COM server stand-in for the repair tests: its unregistration entry appends a line
// to "<its own path>.calls".
#include <windows.h>

#include <fstream>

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
    return S_OK;
}
