#include "settings/IniFile.h"

#include "components/WholeFile.h"
#include "settings/FileReplace.h"

#include <charconv>

namespace {

std::string_view limited(std::string_view text) { return text.substr(0, IniFile::maxStringLength); }

// A line break inside a value would turn its tail into lines of their own.
std::string_view singleLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

} // namespace

std::optional<int> parseDecimalInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    FileContent content = readFileContent(path_);
    unreadable_ = content.state == FileContent::State::Unreadable;
    document_ = IniDocument(content.bytes);
}

IniFile::~IniFile() { close(); }

bool IniFile::close() {
    if (!modified_)
        return true;
    if (unreadable_ || !writeFileReplacing(path_, document_.text()))
        return false;
    modified_ = false;
    return true;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const auto value = document_.value(section, key);
    return std::string(limited(value ? std::string_view(*value) : defaultValue));
}

std::string IniFile::readFullString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return document_.value(section, key).value_or(std::string(defaultValue));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = document_.value(section, key);
    if (!value)
        return defaultValue;
    return parseDecimalInteger(*value).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    modified_ = document_.setValue(section, key, limited(singleLine(value))) || modified_;
}

void IniFile::writeFullString(std::string_view section, std::string_view key, std::string_view value) {
    modified_ = document_.setValue(section, key, singleLine(value)) || modified_;
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return document_.value(section, key).has_value();
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    modified_ = document_.removeKey(section, key) || modified_;
}

void IniFile::eraseSection(std::string_view section) {
    modified_ = document_.removeSection(section) || modified_;
}
