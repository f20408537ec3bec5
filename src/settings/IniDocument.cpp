#include "settings/IniDocument.h"

#include <algorithm>

#include "components/AsciiCase.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes the first entry of an index list out, and the list when nothing is left.
template <typename Index>
void dropFirst(Index& index, const std::string& name) {
    const auto found = index.find(name);
    found->second.erase(found->second.begin());
    if (found->second.empty())
        index.erase(found);
}

} // namespace

bool iniNamesEqual(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return upperAsciiChar(a) == upperAsciiChar(b); });
}

IniDocument::IniDocument() : sections_(1) {}

IniDocument::IniDocument(std::string_view text) : IniDocument() {
    // A file that ends with a line break has no extra empty line after it.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (text.empty())
        return;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = end + 1;

        const std::string_view content = trimmed(raw);
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            Section& section = sections_.emplace_back();
            section.hasHeader = true;
            section.headerText = std::string(raw);
            section.name = std::string(trimmed(content.substr(1, content.size() - 2)));
            indexSection(std::prev(sections_.end()));
            continue;
        }
        Section& section = sections_.back();
        Line& line = section.lines.emplace_back();
        line.text = std::string(raw);
        if (!content.empty() && content.front() != ';') {
            const auto equals = content.find('=');
            if (equals != std::string_view::npos && equals > 0) {
                line.key = std::string(trimmed(content.substr(0, equals)));
                line.value = std::string(trimmed(content.substr(equals + 1)));
                indexKey(section, std::prev(section.lines.end()));
            }
        }
    }
}

void IniDocument::indexKey(Section& section, Lines::iterator line) {
    if (line->key.empty())
        return;
    section.keyLines[upperAscii(line->key)].push_back(line);
}

void IniDocument::indexSection(Sections::iterator section) {
    sectionsByName_[upperAscii(section->name)].push_back(section);
}

IniDocument::Sections::iterator IniDocument::findSection(std::string_view section) {
    const auto found = sectionsByName_.find(upperAscii(section));
    return found == sectionsByName_.end() ? sections_.end() : found->second.front();
}

IniDocument::Sections::const_iterator IniDocument::findSection(std::string_view section) const {
    const auto found = sectionsByName_.find(upperAscii(section));
    return found == sectionsByName_.end() ? sections_.cend() : Sections::const_iterator(found->second.front());
}

std::optional<IniDocument::Lines::iterator> IniDocument::findKey(const Section& section, std::string_view key) {
    const auto found = section.keyLines.find(upperAscii(key));
    if (found == section.keyLines.end())
        return std::nullopt;
    return found->second.front();
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const auto found = findSection(section);
    if (found == sections_.end())
        return std::nullopt;
    const auto line = findKey(*found, key);
    if (!line)
        return std::nullopt;
    return (*line)->value;
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Line line;
    line.key = std::string(key);
    line.value = std::string(value);
    line.text = line.key + "=" + line.value;

    auto found = findSection(section);
    if (found == sections_.end()) {
        // A blank line between the document's last line and the new section.
        Section& last = sections_.back();
        if (last.lines.empty() ? last.hasHeader : !trimmed(last.lines.back().text).empty())
            last.lines.emplace_back();
        Section& added = sections_.emplace_back();
        added.hasHeader = true;
        added.name = std::string(section);
        added.headerText = "[" + added.name + "]";
        indexSection(std::prev(sections_.end()));
        added.lines.push_back(std::move(line));
        indexKey(added, added.lines.begin());
        return true;
    }
    if (const auto existing = findKey(*found, key)) {
        Line& old = **existing;
        if (old.value == value)
            return false;
        old.value = std::string(value);
        old.text = old.key + "=" + old.value; // keep the spelling the file uses
        return true;
    }
    // After the section's last non-blank line, so a blank separator stays in place.
    auto at = found->lines.end();
    while (at != found->lines.begin() && trimmed(std::prev(at)->text).empty())
        --at;
    indexKey(*found, found->lines.insert(at, std::move(line)));
    return true;
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const auto found = findSection(section);
    if (found == sections_.end())
        return false;
    const auto line = findKey(*found, key);
    if (!line)
        return false;
    dropFirst(found->keyLines, upperAscii(key));
    found->lines.erase(*line);
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    const auto found = findSection(section);
    if (found == sections_.end())
        return false;
    dropFirst(sectionsByName_, upperAscii(section));
    sections_.erase(found);
    return true;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section) != sections_.end(); }

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (auto section = sections_.begin(); section != sections_.end(); ++section)
        if (section->hasHeader && findSection(section->name) == section)
            names.push_back(section->name);
    return names;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto found = findSection(section);
    if (found == sections_.end())
        return names;
    for (auto line = found->lines.begin(); line != found->lines.end(); ++line)
        if (!line->key.empty() && findKey(*found, line->key) == line)
            names.push_back(line->key);
    return names;
}

std::string IniDocument::text() const {
    std::string text;
    for (const Section& section : sections_) {
        if (section.hasHeader) {
            text += section.headerText;
            text += "\r\n";
        }
        for (const Line& line : section.lines) {
            text += line.text;
            text += "\r\n";
        }
    }
    return text;
}
