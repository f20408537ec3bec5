/*
 * Writes the setup program to a new file, exchanges the writing handle for a reading one, reads
 * the bytes back for checking and starts the program. The calls go in that order: write works only
 * before finishWriting, readAll and start only after it has succeeded. One handle member serves
 * both phases, and a flag tells which phase it is in.
 */
#include "update/updater/HeldSetupFile.h"

HeldSetupFile::HeldSetupFile(const std::string& path, SECURITY_ATTRIBUTES* security)
    : path_(path),
      handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, security, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

bool HeldSetupFile::write(const char* data, std::size_t size) {
    DWORD written = 0;
    // The count is compared with the full size, so a partial write, or a size cut short by the
    // cast to 32 bits, reports failure.
    return writing_ && WriteFile(handle_.get(), data, static_cast<DWORD>(size), &written, nullptr) &&
           written == size;
}

bool HeldSetupFile::finishWriting() {
    if (!writing_ || !handle_)
        return false;
    // Cleared before the exchange is tried, so a failed exchange cannot be followed by more
    // writing.
    writing_ = false;
    // Shares writing with the writing handle alone, which refuses it to everybody else.
    UniqueHandle bridge(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!bridge) {
        handle_.reset();
        return false;
    }
    // The writing handle must close first, because the next open shares reading alone and is
    // refused while anyone has the file open for writing. The bridge only reads, so it does not
    // stand in the way, and it closes when the function returns.
    handle_.reset();
    handle_.reset(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle_.valid();
}

std::optional<std::string> HeldSetupFile::readAll(std::uint64_t maximumBytes) {
    // Going back to the start lets the file be read more than once.
    if (writing_ || !handle_ || SetFilePointer(handle_.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return std::nullopt;
    std::string bytes;
    char block[65536];
    DWORD got = 0;
    while (ReadFile(handle_.get(), block, sizeof block, &got, nullptr)) {
        if (got == 0)
            return bytes;
        // The bytes kept never exceed the maximum, so the subtraction cannot wrap. With a maximum
        // of 100000, a first block of 65536 leaves 34464, and a longer second block ends the
        // reading with nothing.
        if (got > maximumBytes - bytes.size())
            return std::nullopt;
        bytes.append(block, got);
    }
    return std::nullopt;
}

bool HeldSetupFile::start(const std::string& currentFolder) {
    if (writing_ || !handle_)
        return false;
    // The quotes keep a path with spaces together as one argument. CreateProcess takes this text
    // as a writable buffer, hence the local string.
    std::string commandLine = "\"" + path_ + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const bool ran = CreateProcessA(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    currentFolder.c_str(), &startup, &started) != 0;
    if (ran) {
        // Closing these handles does not end the new process; it only gives up this process's hold
        // on it.
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    return ran;
}
