// A child process for the process list tests: it only waits until it is ended (at
// most a minute, so a failed test leaves nothing behind for long). Its version
// resource carries string tables in two languages for the version information tests.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Sleep(60000);
    return 0;
}
