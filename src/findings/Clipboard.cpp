#include "findings/Clipboard.h"

#include "components/SystemError.h"

#include <windows.h>

#include <cstring>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what) {
    const DWORD code = GetLastError();
    throw EclipboardError(std::string("APIClipboard: ") + what + "\r\nSystem error code: " + std::to_string(code) +
                          "\r\nSystem error message: " + systemErrorMessage(code));
}

struct ClipboardCloser {
    void operator()(void*) const { CloseClipboard(); }
};

struct GlobalFreer {
    void operator()(void* memory) const { GlobalFree(memory); }
};

} // namespace

void CopyTextToClipboard(const std::string& text) {
    if (text.empty())
        return;
    if (!OpenClipboard(nullptr))
        fail("could not open the clipboard.");
    // Any non-null pointer: the object only closes the clipboard at the end.
    const std::unique_ptr<void, ClipboardCloser> openClipboard(reinterpret_cast<void*>(1));
    EmptyClipboard();
    std::unique_ptr<void, GlobalFreer> block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, text.size() + 1));
    if (!block)
        fail("could not allocate memory for clipboard data.");
    void* data = GlobalLock(block.get());
    if (!data)
        fail("could not lock global memory handle.");
    std::memcpy(data, text.c_str(), text.size() + 1);
    GlobalUnlock(block.get());
    if (!SetClipboardData(CF_TEXT, block.get()))
        fail("could not copy data block to clipboard.");
    block.release(); // the clipboard owns it now
}
