#pragma once
// An INI file opened for one piece of work: the whole file is read when the object
// is made, reads and writes act on that copy, and closing writes the file back once,
// only when something changed. A missing file reads as empty and is created by the
// first write; a file that is there but cannot be read (held open by another program,
// for one) reads as empty and is never written: replacing it would lose every entry
// this object never saw. Strings are limited to 255 characters both ways (full
// paths aside, below); booleans are written "1" and "0" and read as true when the
// stored integer is not 0.
#include "settings/IniDocument.h"

#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    static constexpr std::size_t maxStringLength = 255;

    explicit IniFile(std::string path);
    // Closes the file; a failure to write is ignored here (call close() to see it).
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Writes the file when something changed. Returns false when that write failed or
    // the file could not be read;
    // the changes stay pending then, so a later close() may try again.
    bool close();

    const std::string& path() const { return path_; }
    bool modified() const { return modified_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal integers with an optional sign; anything else yields the default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // A value that holds a full path ("Quarantine.ini"'s "FileName") is read and
    // written whole: cut at 255 characters it would name another file.
    std::string readFullString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeFullString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    bool sectionExists(std::string_view section) const { return document_.hasSection(section); }
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const { return document_.sectionNames(); }
    std::vector<std::string> keys(std::string_view section) const { return document_.keys(section); }
    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    std::string path_;
    IniDocument document_;
    bool modified_ = false;
    bool unreadable_ = false;
};

// The integer a text holds when it is exactly a decimal number (optional sign), else nothing.
std::optional<int> parseDecimalInteger(std::string_view text);
