#include "system/CommandLines.h"

#include <initializer_list>

namespace {

constexpr std::string_view volumeInfoFolder = "System Volume Information";

bool quotable(std::initializer_list<std::string_view> paths) {
    for (const auto path : paths)
        if (path.find('"') != std::string_view::npos)
            return false;
    return true;
}

std::string quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// The registry access tool's switch for a half of the registry.
std::string regViewSwitch(RegistryView view) {
    return view == RegistryView::Bits64 ? " /reg:64" : " /reg:32";
}

std::string cacls(std::string_view path, std::string_view change) {
    return "cacls " + quoted(path) + std::string(change);
}

} // namespace

std::optional<std::string> moveCommandLine(std::string_view source, std::string_view target) {
    if (!quotable({source, target}))
        return std::nullopt;
    return "move /y " + quoted(source) + " " + quoted(target);
}

std::optional<std::string> removeFolderCommandLine(std::string_view folder) {
    if (!quotable({folder}))
        return std::nullopt;
    return "rd " + quoted(folder) + " /s /q";
}

std::optional<std::string> deleteFileCommandLine(std::string_view file) {
    if (!quotable({file}))
        return std::nullopt;
    return "del " + quoted(file);
}

std::optional<std::string> grantFullAccessCommandLine(std::string_view path, std::string_view user) {
    if (!quotable({path}))
        return std::nullopt;
    return cacls(path, " /E /G " + std::string(user) + ":F");
}

std::optional<std::string> grantVolumeInfoCommandLine(std::string_view driveRoot,
                                                      std::string_view user) {
    return grantFullAccessCommandLine(std::string(driveRoot) + std::string(volumeInfoFolder), user);
}

std::optional<std::string> revokeVolumeInfoCommandLine(std::string_view driveRoot,
                                                       std::string_view user) {
    if (!quotable({driveRoot}))
        return std::nullopt;
    return cacls(std::string(driveRoot) + std::string(volumeInfoFolder), " /E /R " + std::string(user));
}

std::optional<std::string> grantRegistryKeyCommandLine(std::string_view shortRootKeyPath,
                                                       std::string_view user) {
    if (shortRootKeyPath.find('\'') != std::string_view::npos)
        return std::nullopt;
    return "chacl -t r -D -g " + std::string(user) + ":f '" + std::string(shortRootKeyPath) + "'";
}

std::optional<std::string> exportRegistryCommandLine(std::string_view file, std::string_view keyPath,
                                                     RegistryView view) {
    if (!quotable({file, keyPath}))
        return std::nullopt;
    if (view == RegistryView::Native)
        return "regedit.exe /S /E " + quoted(file) + " " + quoted(keyPath);
    return "reg.exe export " + quoted(keyPath) + " " + quoted(file) + " /y" + regViewSwitch(view);
}

std::optional<std::string> importRegistryCommandLine(std::string_view file, RegistryView view) {
    if (!quotable({file}))
        return std::nullopt;
    if (view == RegistryView::Native)
        return "regedit.exe /s " + quoted(file);
    return "reg.exe import " + quoted(file) + regViewSwitch(view);
}
