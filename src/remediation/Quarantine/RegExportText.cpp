#include "remediation/Quarantine/RegExportText.h"

#include "components/AsciiCase.h"
#include "components/RegistryRoot.h"
#include "components/TextLines.h"

#include <algorithm>

namespace {

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool equalsUpper(std::u16string_view left, std::u16string_view right) {
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (upper(left[i]) != upper(right[i]))
            return false;
    return true;
}

std::u16string replaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The value name as the export writes it at the start of the value's line,
// up to and including the equals sign.
std::u16string exportedNamePrefix(std::u16string_view findingName) {
    if (findingName.empty())
        return u"@=";
    std::u16string name = replaceAll(std::u16string(findingName), u"%$%", u"\\");
    name = replaceAll(name, u"\\", u"\\\\");
    name = replaceAll(name, u"\"", u"\\\"");
    return u"\"" + name + u"\"=";
}

bool isKeyLine(std::u16string_view line) { return !line.empty() && line.front() == u'['; }

bool continuesOnNextLine(std::u16string_view line) { return !line.empty() && line.back() == u'\\'; }

} // namespace

RegExportText decodeRegExport(std::string_view bytes) {
    RegExportText text;
    std::u16string units;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool little = byte(0) == 0xFF;
        text.encoding = little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned low = little ? byte(i) : byte(i + 1);
            const unsigned high = little ? byte(i + 1) : byte(i);
            units += static_cast<char16_t>(high << 8 | low);
        }
    } else {
        units = widenBytes(bytes);
    }
    text.lines = splitLines<char16_t>(units);
    return text;
}

std::string encodeRegExport(const RegExportText& text) {
    std::u16string units;
    for (const auto& line : text.lines) {
        units += line;
        units += u"\r\n";
    }
    if (text.encoding == TextEncoding::Ansi)
        return narrowUnits(units);
    const bool little = text.encoding == TextEncoding::Utf16LittleEndian;
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

std::u16string widenBytes(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (const char c : text)
        units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return units;
}

std::string narrowUnits(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text)
        bytes += unit <= 0xFF ? static_cast<char>(unit) : '?';
    return bytes;
}

RegExportText reduceRegExportToValue(const RegExportText& exported, std::u16string_view valueName,
                                     std::u16string_view keyPath) {
    const std::u16string keyLine = u"[" + std::u16string(keyPath) + u"]";
    const auto& lines = exported.lines;
    // The export starts with the exported key itself, so when the key is written in
    // some other form its lines are those below the first key line.
    std::size_t start = lines.size();
    for (std::size_t i = 0; i < lines.size() && start == lines.size(); ++i)
        if (equalsUpper(lines[i], keyLine))
            start = i;
    for (std::size_t i = 0; i < lines.size() && start == lines.size(); ++i)
        if (isKeyLine(lines[i]))
            start = i;
    if (start == lines.size())
        start = 0;

    // Only the key's own lines count: a subkey further down may hold a value of the
    // same name. The name is matched with its equals sign, so a name that itself
    // holds an equals sign is found as well.
    const std::u16string prefix = exportedNamePrefix(valueName);
    std::vector<std::u16string> valueLines;
    for (std::size_t i = start + 1; i < lines.size() && !isKeyLine(lines[i]); ++i) {
        if (!equalsUpper(std::u16string_view(lines[i]).substr(0, prefix.size()), prefix))
            continue;
        valueLines.push_back(lines[i]);
        while (continuesOnNextLine(valueLines.back()) && ++i < lines.size())
            valueLines.push_back(lines[i]);
        break;
    }
    if (valueLines.empty())
        valueLines.emplace_back();

    RegExportText reduced;
    reduced.encoding = exported.encoding;
    reduced.lines = {u"REGEDIT4", u"", keyLine};
    reduced.lines.insert(reduced.lines.end(), valueLines.begin(), valueLines.end());
    return reduced;
}

namespace {

// The name of a value line: "@" for the default value, or a quoted name in which the
// registry editor writes "\\" for a backslash and "\\\"" for a double quote.
std::optional<std::string> valueNameOfLine(std::string_view line) {
    if (line.rfind("@=", 0) == 0)
        return std::string();
    if (line.empty() || line.front() != '"')
        return std::nullopt;
    std::string name;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            name += line[++i];
        } else if (line[i] == '"') {
            if (line.substr(i + 1, 1) == "=")
                return name;
            return std::nullopt;
        } else {
            name += line[i];
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RegBackupTarget> regBackupTarget(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() < 2 || line.front() != '[' || line.back() != ']')
            continue;
        RegBackupTarget target{line.substr(1, line.size() - 2), std::nullopt};
        if (i + 1 < lines.size())
            target.valueName = valueNameOfLine(lines[i + 1]);
        return target;
    }
    return std::nullopt;
}

namespace {

std::string_view withoutLeadingBlanks(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

std::string_view withoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// Whether the key path is the key itself or lies below it (both upper-cased).
bool isWithin(const std::string& key, const std::string& top) {
    return key == top || (key.size() > top.size() + 1 && key.compare(0, top.size(), top) == 0 && key[top.size()] == '\\');
}

} // namespace

std::optional<std::string> registryBackupDamage(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& roots) {
    std::optional<std::string> top;
    for (const std::string& text : lines) {
        const std::string_view line = withoutTrailingBlanks(withoutLeadingBlanks(text));
        const std::size_t equals = line.find_last_of('=');
        if (equals != std::string_view::npos && withoutLeadingBlanks(line.substr(equals + 1)) == "-")
            return "it deletes a value: " + text;
        if (line.empty() || line.front() != '[')
            continue;
        if (line.size() < 3 || line.back() != ']' || line[1] == '-')
            return "it deletes a key or names no key: " + text;
        const std::string key = upperAscii(line.substr(1, line.size() - 2));
        if (!top) {
            const bool belowRoot = std::any_of(roots.begin(), roots.end(), [&key](const std::string& root) {
                const std::string upperRoot = upperAscii(root);
                return key != upperRoot && isWithin(key, upperRoot);
            });
            if (!belowRoot)
                return "its key lies below no root that a repair changes: " + text;
            top = key;
        } else if (!isWithin(key, *top)) {
            return "it names a key outside the key it backs up: " + text;
        }
    }
    if (!top)
        return std::string("it names no key");
    return std::nullopt;
}

std::vector<std::string> findingRegistryRoots() {
    std::vector<std::string> roots;
    for (const RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine,
                                    RegistryRoot::Users, RegistryRoot::CurrentConfig, RegistryRoot::DynData})
        roots.emplace_back(registryRootName(root));
    return roots;
}
