/*
 * Asks for a path through the system's dialogs or, when a responder is installed, through that
 * instead. The public functions test the responder first and return its answer unchanged, so no
 * dialog opens in that case. Opening and saving share one routine and differ only in flags and in
 * the final call. Folders go through the shell's browser, whose callback sets the first selection
 * and keeps the status line up to date.
 */
#include "ui/FileDialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <utility>
#include <vector>

namespace ui {
namespace {

DialogResponder& responder() {
    static DialogResponder installed;
    return installed;
}

// Without an owner the dialog is made modal to the calling thread's active window; if there is
// none either, it opens unowned.
HWND ownerOrActive(HWND owner) { return owner ? owner : GetActiveWindow(); }

// "a|b|c|d" becomes "a\0b\0c\0d\0\0", the form the common dialogs expect.
std::vector<char> filterList(const std::string& filter) {
    std::vector<char> list(filter.begin(), filter.end());
    for (char& c : list)
        if (c == '|')
            c = '\0';
    // One zero ends the last string and the second ends the list; without it the dialog would read
    // on past the buffer.
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

std::optional<std::string> runFileDialog(bool save, const FileDialogOptions& options, HWND owner) {
    std::vector<char> filter = filterList(options.filter);
    std::vector<char> file(32768, '\0');
    // This buffer carries the proposed name in and the chosen path out. The copy stops at 32767
    // characters, so the last byte stays zero.
    options.fileName.copy(file.data(), file.size() - 1);

    OPENFILENAMEA dialog{};
    // The size of the Windows 95 / NT 4 structure, so the old systems accept it too.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = ownerOrActive(owner);
    dialog.lpstrFilter = options.filter.empty() ? nullptr : filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = options.initialDir.empty() ? nullptr : options.initialDir.c_str();
    dialog.lpstrTitle = options.title.empty() ? nullptr : options.title.c_str();
    dialog.lpstrDefExt = options.defaultExt.empty() ? nullptr : options.defaultExt.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST) |
                   (save && options.askBeforeCreating ? OFN_CREATEPROMPT : 0);
    BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    // Cancelling and a failure of the dialog both give FALSE, so callers see the same empty result
    // for either.
    if (!chosen)
        return std::nullopt;
    return std::string(file.data());
}

struct FolderDialogState {
    const std::string* initialDir;
};

int CALLBACK folderDialogEvent(HWND dialog, UINT message, LPARAM param, LPARAM data) {
    auto* state = reinterpret_cast<FolderDialogState*>(data);
    // The tree can take a selection only once the dialog is initialised. TRUE marks the parameter
    // as a path string instead of an item list.
    if (message == BFFM_INITIALIZED && !state->initialDir->empty()) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE,
                     reinterpret_cast<LPARAM>(state->initialDir->c_str()));
    } else if (message == BFFM_SELCHANGED) {
        // Starts empty, so that selecting an item without a file system path clears the status
        // line.
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(param), path);
        SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

std::optional<std::string> runFolderDialog(const FileDialogOptions& options, HWND owner) {
    // A thread that already has COM initialised in this mode gets S_FALSE, which counts as success
    // and still needs its own CoUninitialize; only a failed call must not be balanced.
    HRESULT com = CoInitialize(nullptr);
    LPITEMIDLIST root = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &root);
    FolderDialogState state{&options.initialDir};
    char display[MAX_PATH] = "";

    BROWSEINFOA browse{};
    browse.hwndOwner = ownerOrActive(owner);
    browse.pidlRoot = root;
    browse.pszDisplayName = display;
    browse.lpszTitle = options.title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    browse.lpfn = folderDialogEvent;
    browse.lParam = reinterpret_cast<LPARAM>(&state);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);

    std::optional<std::string> result;
    char path[MAX_PATH] = "";
    if (chosen && SHGetPathFromIDListA(chosen, path))
        result = path;
    // The item lists belong to the caller. After a cancel the chosen one is null, which
    // CoTaskMemFree accepts.
    CoTaskMemFree(chosen);
    CoTaskMemFree(root);
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}

} // namespace

std::optional<std::string> openFileDialog(const FileDialogOptions& options, HWND owner) {
    if (responder())
        return responder()(DialogKind::Open, options);
    return runFileDialog(false, options, owner);
}

std::optional<std::string> saveFileDialog(const FileDialogOptions& options, HWND owner) {
    if (responder())
        return responder()(DialogKind::Save, options);
    return runFileDialog(true, options, owner);
}

std::optional<std::string> folderDialog(const FileDialogOptions& options, HWND owner) {
    if (responder())
        return responder()(DialogKind::Folder, options);
    return runFolderDialog(options, owner);
}

DialogResponder setDialogResponder(DialogResponder replacement) {
    return std::exchange(responder(), std::move(replacement));
}

} // namespace ui
