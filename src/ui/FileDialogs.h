#pragma once
// The one way the program asks the user for a file or a folder. Each function returns
// the chosen path, or nothing when the user cancels. Tests install a responder that
// records what was asked and answers it.
#include <functional>
#include <optional>
#include <string>
#include <windows.h>

namespace ui {

enum class DialogKind { Open, Save, Folder };

struct FileDialogOptions {
    std::string title{};
    // Pairs of description and mask separated by '|': "Text files (*.txt)|*.txt|All files|*.*".
    std::string filter{};
    std::string defaultExt{};  // without the dot; appended when the user types none
    std::string fileName{};    // proposed file name
    std::string initialDir{};  // folder shown first; for the folder dialog, the folder selected first
    bool askBeforeCreating = false;  // save: a file that does not exist yet is only returned after the user confirms
};

using DialogResponder =
    std::function<std::optional<std::string>(DialogKind kind, const FileDialogOptions& options)>;

// A file that must exist.
std::optional<std::string> openFileDialog(const FileDialogOptions& options, HWND owner = nullptr);
// A file name to write; an existing file is only returned after the user confirms.
std::optional<std::string> saveFileDialog(const FileDialogOptions& options, HWND owner = nullptr);
// A folder below "My Computer"; the dialog shows the selected path and offers no new folder.
std::optional<std::string> folderDialog(const FileDialogOptions& options, HWND owner = nullptr);

// Installs the responder (an empty one restores the real dialogs); returns the previous one.
DialogResponder setDialogResponder(DialogResponder responder);

} // namespace ui
