#include "remediation/Quarantine/BackupFile.h"

#include "components/TextLines.h"
#include "remediation/Quarantine/PlainName.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace {

std::string_view withoutTrailingBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path;
}

void appendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

void appendStoredNames(std::string& text, char kind, const std::vector<QuarantinedObject>& objects) {
    // A name is written only when it differs from the one in the path, which the reader assumes by
    // default. The number counts from 1: a second file kept as setup_1.exe gives F2=setup_1.exe.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].storedName != ownName(objects[i].originalPath))
            appendLine(text, kind + std::to_string(i + 1) + "=" + objects[i].storedName);
}

constexpr std::string_view repairedLineKind = "Line=";
constexpr std::string_view stoppedServiceKind = "Service=";
constexpr std::string_view iniFileKind = "IniFile=";
constexpr std::string_view iniSectionKind = "IniSection=";
constexpr std::string_view iniEntryKind = "IniEntry=";
constexpr std::string_view iniAbsentKind = "IniAbsent=";
constexpr std::string_view registryAbsentKind = "RegistryAbsent=";
constexpr std::string_view registryAbsent64Kind = "RegistryAbsent64=";
constexpr std::string_view registry64Kind = "Registry64=";

void appendTagged(std::string& text, std::string_view kind, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        appendLine(text, std::string(kind) + entry);
}

// File and section are repeated before each entry, so no entry leans on the one before it. An
// entry without a value is written as IniAbsent, which keeps it apart from an empty value, written
// as IniEntry=key= with nothing after it.
void appendIniEntries(std::string& text, const std::vector<IniEntryBackup>& entries) {
    for (const IniEntryBackup& entry : entries) {
        appendLine(text, std::string(iniFileKind) + entry.file);
        appendLine(text, std::string(iniSectionKind) + entry.section);
        appendLine(text, entry.value ? std::string(iniEntryKind) + entry.key + "=" + *entry.value
                                     : std::string(iniAbsentKind) + entry.key);
    }
}

std::string markedName(const std::string& name) {
    std::string marked;
    for (const char c : name)
        marked += c == '\\' ? std::string("%$%") : std::string(1, c);
    return marked;
}

std::string unmarkedName(const std::string& marked) {
    std::string name = marked;
    for (std::size_t at = 0; (at = name.find("%$%", at)) != std::string::npos; ++at)
        name.replace(at, 3, "\\");
    return name;
}

void appendAbsentValues(std::string& text, const std::vector<AbsentRegistryValue>& values) {
    for (const AbsentRegistryValue& value : values)
        appendLine(text, std::string(value.view == RegistryView::Bits64 ? registryAbsent64Kind : registryAbsentKind) +
                             value.keyPath + "\\" + markedName(value.valueName));
}

// The rest of the line after its kind, or nothing for a line of another kind.
std::optional<std::string> taggedEntry(const std::string& line, std::string_view kind) {
    if (line.compare(0, kind.size(), kind) != 0)
        return std::nullopt;
    return line.substr(kind.size());
}

std::string quotedEntry(std::string_view entry) { return "\"" + std::string(entry) + "\""; }

class BackupReader {
public:
    explicit BackupReader(std::string_view text) : lines_(splitLines(text)) {}

    std::vector<QuarantinedObject> objects() {
        std::vector<QuarantinedObject> result;
        for (const std::string& path : entries())
            result.push_back({path, ownName(path)});
        return result;
    }

    std::vector<std::string> entries() {
        const std::size_t count = countLine();
        std::vector<std::string> result;
        // Nothing is reserved from the count, so a number larger than the file simply ends with
        // line() throwing at the first missing line.
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(line());
        return result;
    }

    // Stored names and the workshop's lines, after the counted entries.
    void trailingEntries(BackupSet& set) {
        for (; next_ < lines_.size(); ++next_) {
            const std::string& entry = lines_[next_];
            if (entry.empty())
                continue;
            if (const auto line = taggedEntry(entry, repairedLineKind)) {
                set.repairedLines.push_back(*line);
                continue;
            }
            if (const auto service = taggedEntry(entry, stoppedServiceKind)) {
                set.stoppedServices.push_back(*service);
                continue;
            }
            if (iniEntryLine(entry, set.iniEntries))
                continue;
            if (registryViewLine(entry, set))
                continue;
            auto& objects = entry[0] == 'F' ? set.files : set.folders;
            const std::size_t equals = entry.find('=');
            std::size_t index = 0;
            const char* first = entry.data() + 1;
            const char* last = entry.data() + (equals == std::string::npos ? entry.size() : equals);
            const auto [stop, error] = std::from_chars(first, last, index);
            const std::string name = equals == std::string::npos ? "" : entry.substr(equals + 1);
            if ((entry[0] != 'F' && entry[0] != 'D') || error != std::errc() || stop != last ||
                index < 1 || index > objects.size() || !isPlainName(name))
                throw DamagedBackup("Backup file line " + std::to_string(next_ + 1) +
                                         " is not a stored name: " + entry);
            objects[index - 1].storedName = name;
        }
    }

private:
    // The lines of the registry's halves: the 64-bit half's registry backups, and the
    // absent values of either half. A backup it names must be one of the set's.
    bool registryViewLine(const std::string& entry, BackupSet& set) {
        if (const auto regFile = taggedEntry(entry, registry64Kind)) {
            if (std::find(set.registryFiles.begin(), set.registryFiles.end(), *regFile) == set.registryFiles.end())
                throw DamagedBackup("Backup file line " + std::to_string(next_ + 1) +
                                    " names no registry backup of the set: " + entry);
            set.registryFiles64.push_back(*regFile);
            return true;
        }
        auto absent = taggedEntry(entry, registryAbsentKind);
        const RegistryView view = absent ? RegistryView::Native : RegistryView::Bits64;
        if (!absent)
            absent = taggedEntry(entry, registryAbsent64Kind);
        if (!absent)
            return false;
        const std::size_t slash = absent->find_last_of('\\');
        if (slash == std::string::npos || slash == 0)
            throw DamagedBackup("Backup file line " + std::to_string(next_ + 1) + " names no registry value: " + entry);
        set.absentValues.push_back({absent->substr(0, slash), unmarkedName(absent->substr(slash + 1)), view});
        return true;
    }

    // The INI lines: file and section name the entries that follow them. An entry line
    // before them, or one without its "=", is damage.
    bool iniEntryLine(const std::string& entry, std::vector<IniEntryBackup>& entries) {
        if (const auto file = taggedEntry(entry, iniFileKind)) {
            iniFile_ = *file;
            return true;
        }
        if (const auto section = taggedEntry(entry, iniSectionKind)) {
            iniSection_ = *section;
            return true;
        }
        const auto present = taggedEntry(entry, iniEntryKind);
        const auto absent = taggedEntry(entry, iniAbsentKind);
        if (!present && !absent)
            return false;
        const std::size_t equals = present ? present->find('=') : std::string::npos;
        if (!iniFile_ || !iniSection_ || (present && equals == std::string::npos))
            throw DamagedBackup("Backup file line " + std::to_string(next_ + 1) +
                                     " names no INI file and section: " + entry);
        if (present)
            entries.push_back({*iniFile_, *iniSection_, present->substr(0, equals), present->substr(equals + 1)});
        else
            entries.push_back({*iniFile_, *iniSection_, *absent, std::nullopt});
        return true;
    }

    const std::string& line() {
        if (next_ >= lines_.size())
            throw DamagedBackup("Backup file is incomplete: line " + std::to_string(next_ + 1) +
                                     " is missing.");
        return lines_[next_++];
    }

    std::size_t countLine() {
        const std::string& text = line();
        std::size_t count = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (text.empty() || error != std::errc() || stop != text.data() + text.size())
            throw DamagedBackup("'" + text + "' is not a valid integer value");
        return count;
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::optional<std::string> iniFile_;
    std::optional<std::string> iniSection_;
};

} // namespace

RegistryView BackupSet::registryViewOf(const std::string& regFile) const {
    return std::find(registryFiles64.begin(), registryFiles64.end(), regFile) != registryFiles64.end()
               ? RegistryView::Bits64
               : RegistryView::Native;
}

std::string ownName(std::string_view path) {
    path = withoutTrailingBackslash(path);
    const auto slash = path.find_last_of('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string originalFolder(std::string_view path) {
    path = withoutTrailingBackslash(path);
    const auto slash = path.find_last_of('\\');
    return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

std::string formatBackupFile(const BackupSet& set) {
    std::string text;
    appendLine(text, std::to_string(set.files.size()));
    for (const auto& file : set.files)
        appendLine(text, file.originalPath);
    appendLine(text, std::to_string(set.folders.size()));
    for (const auto& folder : set.folders)
        appendLine(text, folder.originalPath);
    appendLine(text, std::to_string(set.registryFiles.size()));
    for (const auto& name : set.registryFiles)
        appendLine(text, name);
    appendStoredNames(text, 'F', set.files);
    appendStoredNames(text, 'D', set.folders);
    appendTagged(text, repairedLineKind, set.repairedLines);
    appendTagged(text, stoppedServiceKind, set.stoppedServices);
    appendIniEntries(text, set.iniEntries);
    appendAbsentValues(text, set.absentValues);
    appendTagged(text, registry64Kind, set.registryFiles64);
    return text;
}

BackupSet parseBackupFile(std::string_view text) {
    BackupReader reader(text);
    BackupSet set;
    set.files = reader.objects();
    set.folders = reader.objects();
    set.registryFiles = reader.entries();
    reader.trailingEntries(set);
    // A damaged path such as "C:\x\.." would name the set folder's parent.
    for (const auto* objects : {&set.files, &set.folders})
        for (const QuarantinedObject& object : *objects)
            if (!isPlainName(object.storedName))
                throw DamagedBackup("Backup file entry " + quotedEntry(object.originalPath) +
                                         " names no object of the set folder.");
    return set;
}
