#include "system/FileShredder.h"

#include "components/WinHandle.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

constexpr DWORD blockSize = 65536;
constexpr int passCount = 5;
constexpr unsigned char firstPassByte = 27;

class WaitCursor {
public:
    WaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

struct Buffers {
    std::vector<unsigned char> read = std::vector<unsigned char>(blockSize);
    std::vector<unsigned char> write = std::vector<unsigned char>(blockSize);
};

void showBlockError(const std::string& path) {
    // The box has the standard caption of an error message.
    ui::messageBox("Error trying to delete file \"" + path + "\"!", "Error", MB_ICONERROR | MB_OK);
}

// Moves the file position back by count bytes (SetFilePointerEx is missing on the
// 95 family, so the high half goes separately).
bool stepBack(HANDLE file, DWORD count) {
    LONG high = -1;
    SetLastError(NO_ERROR);
    const DWORD low = SetFilePointer(file, -static_cast<LONG>(count), &high, FILE_CURRENT);
    return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

// One pass over the open file: every block read, overwritten with the pass byte in
// place, until the end or a short write.
void overwritePass(HANDLE file, const std::string& path, unsigned char value, Buffers& buffers) {
    for (;;) {
        ui::ProcessMessages();
        DWORD read = 0;
        if (!ReadFile(file, buffers.read.data(), blockSize, &read, nullptr)) {
            showBlockError(path);
            return;
        }
        if (read == 0)
            return;
        std::memset(buffers.write.data(), value, read);
        DWORD written = 0;
        if (!stepBack(file, read) || !WriteFile(file, buffers.write.data(), read, &written, nullptr)) {
            showBlockError(path);
            return;
        }
        if (written < read)
            return;
    }
}

} // namespace

bool ShredFile(const std::string& path) {
    const WaitCursor cursor;
    Buffers buffers;
    for (int pass = 0; pass < passCount; ++pass) {
        // Others may go on reading the file while it is overwritten.
        const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return false;
        overwritePass(file.get(), path, static_cast<unsigned char>(firstPassByte + pass), buffers);
    }
    DeleteFileForced(path);
    return !fileExists(path);
}
