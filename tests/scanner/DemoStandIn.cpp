// A harmless program that the demonstration starts under the name of a made-up threat,
// so that a scan finds a process in memory. It opens no window and does nothing until
// it is ended.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Sleep(INFINITE);
    return 0;
}
