#pragma once
// Text for the person who started the run: the console it was started from (a command
// prompt of Windows XP and later, found with AttachConsole at run time), or the output
// handles it was given. Windows 95 and 98 have neither for a window program; there the
// reports alone tell.
#include <string>

class Console {
public:
    Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Writes the text as it is (lines end with CR LF); nothing when there is no console.
    void write(const std::string& text);

private:
    void* output_ = nullptr;
};
