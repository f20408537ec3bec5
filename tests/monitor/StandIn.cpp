// Stands in for "Varnholt.exe": writes its command line to "commandline.txt" beside
// itself and ends.
#include <windows.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The name after the last backslash is replaced, so C:\T\Varnholt.exe gives
    // C:\T\commandline.txt.
    char* slash = std::strrchr(path, '\\');
    if (slash == nullptr)
        return 1;
    std::strcpy(slash + 1, "commandline.txt");
    // Share mode 0 keeps others from opening the file until it is closed, so a polling test does
    // not read half a line.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const char* commandLine = GetCommandLineA();
    DWORD written = 0;
    WriteFile(file, commandLine, static_cast<DWORD>(std::strlen(commandLine)), &written, nullptr);
    CloseHandle(file);
    return 0;
}
