#pragma once
// Splitting of Windows paths into their folder and file-name parts. A part ends at
// the last backslash or drive colon, so "C:x.exe" has the folder "C:".
#include <string>
#include <string_view>

// The folder of a path including its trailing backslash (or colon); empty when the
// path has none.
std::string folderPart(std::string_view path);
// The file name of a path: everything after its folder part.
std::string fileNamePart(std::string_view path);
