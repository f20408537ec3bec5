#include "findings/FindingText.h"

#include "signatures/SignatureKey.h"

namespace {

constexpr char quote = '"';

std::string joined(std::string_view prefix, std::string_view object) {
    std::string text(prefix);
    text += object;
    return text;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

std::string processFindingText(std::string_view processId, std::string_view path) {
    return joined("Process in memory [PID ", processId) + "]: " + std::string(path);
}

std::string cookieFindingText(std::string_view path) { return joined("Cookie: ", path); }

std::string folderFindingText(std::string_view path) { return joined("Folder: ", path); }

std::string fileFindingText(std::string_view path) { return joined("File: ", path); }

std::string infectedFileFindingText(std::string_view path, std::string_view virusName) {
    return joined("File: \"", path) + "\" is infected with the virus " + std::string(virusName);
}

std::string registryKeyFindingText(std::string_view keyPath) { return joined("Registry key: ", keyPath); }

std::string registryValueFindingText(std::string_view valueName, std::string_view keyPath) {
    return joined("Registry value: \"", valueName) + "\"; Location: \"" + std::string(keyPath) + "\"";
}

FindingKind findingKindOf(std::string_view text) {
    const std::string upper = upperAscii(text);
    if (startsWith(upper, "PROCESS IN MEMORY "))
        return FindingKind::Process;
    if (startsWith(upper, "FOLDER: "))
        return FindingKind::Folder;
    if (startsWith(upper, "FILE: \""))
        return FindingKind::InfectedFile;
    if (startsWith(upper, "FILE: "))
        return FindingKind::File;
    if (startsWith(upper, "COOKIE: "))
        return FindingKind::Cookie;
    if (startsWith(upper, "REGISTRY KEY: "))
        return FindingKind::RegistryKey;
    if (startsWith(upper, "REGISTRY VALUE: "))
        return FindingKind::RegistryValue;
    return FindingKind::Unknown;
}

std::string processIdOfFinding(std::string_view text) {
    constexpr std::string_view marker = "[PID ";
    const auto start = text.find(marker);
    if (start == std::string_view::npos)
        return {};
    const auto from = start + marker.size();
    const auto end = text.find(']', from);
    return std::string(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

std::optional<RegistryValueFinding> splitRegistryValueFinding(std::string_view fullText) {
    if (findingKindOf(fullText) != FindingKind::RegistryValue)
        return std::nullopt;
    const ViewedRegistryPath viewed = splitRegistryViewMark(fullText);
    const std::string_view text = viewed.path;
    // The name ends at the first quote followed by "; Location:", so a name may
    // itself hold quotes; the key path runs to the closing quote at the very end.
    constexpr std::string_view separator = "\"; LOCATION: \"";
    const auto nameStart = text.find(quote) + 1;
    const auto nameEnd = upperAscii(text).find(separator, nameStart);
    if (nameEnd == std::string::npos)
        return std::nullopt;
    const auto keyStart = nameEnd + separator.size();
    if (keyStart >= text.size())
        return std::nullopt;
    return RegistryValueFinding{std::string(text.substr(nameStart, nameEnd - nameStart)),
                                std::string(text.substr(keyStart, text.size() - keyStart - 1)), viewed.view};
}

std::string markedValueName(std::string_view name) {
    std::string marked;
    for (const char c : name)
        marked += c == '\\' ? std::string("%$%") : std::string(1, c);
    return marked;
}

std::string registryValuePath(const RegistryValueFinding& value) {
    return withRegistryViewMark(value.keyPath + "\\" + markedValueName(value.valueName), value.view);
}
