#include "IniReference.h"

#include <algorithm>

#include "settings/IniDocument.h"

namespace reference {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

IniReference::IniReference(std::string_view text) {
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

        Line line;
        line.text = std::string(raw);
        const std::string_view content = trimmed(raw);
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            line.isSection = true;
            line.section = std::string(trimmed(content.substr(1, content.size() - 2)));
        } else if (!content.empty() && content.front() != ';') {
            const auto equals = content.find('=');
            if (equals != std::string_view::npos && equals > 0) {
                line.key = std::string(trimmed(content.substr(0, equals)));
                line.value = std::string(trimmed(content.substr(equals + 1)));
            }
        }
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::optional<IniReference::SectionRange> IniReference::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].isSection || !iniNamesEqual(lines_[i].section, section))
            continue;
        std::size_t last = i + 1;
        while (last < lines_.size() && !lines_[last].isSection)
            ++last;
        return SectionRange{i, i + 1, last};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniReference::findKey(const SectionRange& range, std::string_view key) const {
    for (std::size_t i = range.first; i < range.last; ++i)
        if (!lines_[i].key.empty() && iniNamesEqual(lines_[i].key, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniReference::value(std::string_view section, std::string_view key) const {
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto index = findKey(*range, key);
    if (!index)
        return std::nullopt;
    return lines_[*index].value;
}

bool IniReference::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Line line;
    line.key = std::string(key);
    line.value = std::string(value);
    line.text = line.key + "=" + line.value;

    auto range = findSection(section);
    if (!range) {
        if (!lines_.empty() && !trimmed(lines_.back().text).empty())
            lines_.push_back(Line{});
        Line header;
        header.isSection = true;
        header.section = std::string(section);
        header.text = "[" + header.section + "]";
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(line));
        return true;
    }
    if (const auto index = findKey(*range, key)) {
        if (lines_[*index].value == value)
            return false;
        line.key = lines_[*index].key; // keep the spelling the file uses
        line.text = line.key + "=" + line.value;
        lines_[*index] = std::move(line);
        return true;
    }
    // After the section's last non-blank line, so a blank separator stays in place.
    std::size_t at = range->last;
    while (at > range->first && trimmed(lines_[at - 1].text).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

bool IniReference::removeKey(std::string_view section, std::string_view key) {
    const auto range = findSection(section);
    if (!range)
        return false;
    const auto index = findKey(*range, key);
    if (!index)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

bool IniReference::removeSection(std::string_view section) {
    const auto range = findSection(section);
    if (!range)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->last));
    return true;
}

bool IniReference::hasSection(std::string_view section) const { return findSection(section).has_value(); }

std::vector<std::string> IniReference::sectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (!line.isSection)
            continue;
        const bool seen = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& name) { return iniNamesEqual(name, line.section); });
        if (!seen)
            names.push_back(line.section);
    }
    return names;
}

std::vector<std::string> IniReference::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto range = findSection(section);
    if (!range)
        return names;
    for (std::size_t i = range->first; i < range->last; ++i) {
        const std::string& key = lines_[i].key;
        if (key.empty())
            continue;
        const bool seen = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& name) { return iniNamesEqual(name, key); });
        if (!seen)
            names.push_back(key);
    }
    return names;
}

std::string IniReference::text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

} // namespace reference
