#pragma once
// Moving and deleting files and folders by every means available. Each routine tries
// its means in a fixed order and judges success only by looking at the file system
// afterwards, never by what a means reports.
#include <string>

// Moves a folder (or a file) with the shell, then with the "move" command. When the
// target is an existing folder the source goes into it, otherwise it takes the
// target's name. True when the source no longer exists as a folder.
bool MoveFolderTo(const std::string& source, const std::string& target);

// Moves a file: the shell, the plain API, the "move" command, then copy and delete.
// True when the source is gone and the target exists; true at once without a source.
bool MoveFileForced(const std::string& source, const std::string& target);

// Deletes a folder with everything in it after granting full access to it and its
// parent: the shell, the plain API, then the "rd" command. True when the folder is
// gone; true at once without a folder.
bool DeleteFolderForced(const std::string& path);

// Deletes a file: the plain API, then the "del" command; when both leave it, Explorer
// (the Windows folder's) is stopped for a second try and started again. Blocks for
// about four seconds in that case. True when the file is gone; true at once without
// a file.
bool DeleteFileForced(const std::string& path);
