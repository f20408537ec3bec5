#pragma once
// The command lines of the outside tools the system operations start. Paths are
// enclosed in double quotes; a path that itself holds a double quote could end its
// quoting and add arguments, so no command line is built for it (nothing is run).
// The user names are not quoted.
#include <optional>
#include <string>
#include <string_view>

#include "components/RegistryView.h"

// "move /y " + quoted source + " " + quoted target
std::optional<std::string> moveCommandLine(std::string_view source, std::string_view target);
// "rd " + quoted folder + " /s /q"
std::optional<std::string> removeFolderCommandLine(std::string_view folder);
// "del " + quoted file
std::optional<std::string> deleteFileCommandLine(std::string_view file);
// "cacls " + quoted path + " /E /G " + user + ":F"
std::optional<std::string> grantFullAccessCommandLine(std::string_view path, std::string_view user);
// The same grant for the drive's "System Volume Information" folder.
std::optional<std::string> grantVolumeInfoCommandLine(std::string_view driveRoot,
                                                      std::string_view user);
// "cacls " + quoted (drive root + "System Volume Information") + " /E /R " + user
std::optional<std::string> revokeVolumeInfoCommandLine(std::string_view driveRoot,
                                                       std::string_view user);
// "chacl -t r -D -g " + user + ":f " + the short-root key path in single quotes; none
// for a path holding a single quote.
std::optional<std::string> grantRegistryKeyCommandLine(std::string_view shortRootKeyPath,
                                                       std::string_view user);
// The native half: "regedit.exe /S /E " + quoted file + " " + quoted key path. Another
// half: "reg.exe export " + quoted key path + " " + quoted file + " /y /reg:64" (or
// "/reg:32"): the registry editor a 32-bit program starts is the 32-bit one, which
// sees the native half only.
std::optional<std::string> exportRegistryCommandLine(std::string_view file, std::string_view keyPath,
                                                     RegistryView view = RegistryView::Native);
// The native half: "regedit.exe /s " + quoted file; another half: "reg.exe import " +
// quoted file + " /reg:64" (or "/reg:32").
std::optional<std::string> importRegistryCommandLine(std::string_view file,
                                                     RegistryView view = RegistryView::Native);
